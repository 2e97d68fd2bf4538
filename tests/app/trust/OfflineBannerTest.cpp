/*
 * Runs the consent system in a small world and checks two things that depend on it: which objects
 * are visible in a given consent state, and what a tap on the offline banner logs and opens. Build
 * sets the scene in two passes, first storage, configuration and analytics, then the consent
 * system once the configuration and the stored status are in place. Tests that need a settled
 * consent state call InitializeConsent next and add their objects last. What happened is read back
 * from the kit's layer count, the fallback screen counter and the recorded funnel steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/trust/OfflineBanner.h"
#include "app/trust/UI_ConsentDependent.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "kits/KitRegistry.h"
#include "kits/consent/ConsentKit.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// A consent system with storage, remote configuration, analytics and the
// simulated consent kit; the funnel steps logged are recorded.
class ConsentDependentUI : public ::testing::Test {
protected:
    // Must run before anything else in a test, as the other helpers use the world and consent
    // pointers it fills in. The cmpEnabled flag reaches the consent system through the remote
    // configuration, the stored status through the storage system.
    void Build(bool cmpEnabled, TermsAndConditionsStatus stored) {
        kit = std::make_shared<kits::ConsentKit>();
        kit->SetAnswer(kits::ConsentAnswer::None);
        kits::InstallConsent(kit);
        engine::WorldOptions options;
        options.dataDir = folder.Path();
        world = std::make_unique<engine::World>(options);
        world->Build([&] {
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            config = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
        });
        // After the creation calls, which fill in the build-time defaults.
        config->consent_management_data.LoadFromString(std::string(R"({"cmp_enabled":)") +
                                                       (cmpEnabled ? "true" : "false") +
                                                       R"(,"requires_cmp_consent":false})");
        // Done before the consent system is created, so the status it finds in storage is the one
        // the test asked for.
        storage->Initialize();
        storage->SetTermsAndConditionsStatus(stored);
        world->Build([&] {
            consent = &world->CreateObject("ConsentManagementSystem")->AddComponent<ConsentManagementSystem>();
        });
        // Counts the openings of the consent system's own terms screen, which stands in when the
        // consent platform is switched off.
        consent->SetScreens([this](ConsentManagementSystem&) { ++fallbackScreens; }, {});
        // Keeps the text of the first parameter of each funnel event, which is the step's name;
        // the empty check guards the front() call.
        steps = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                if (name == "funnel_event" && !parameters.empty()) funnel.push_back(parameters.front().ValueText());
            });
    }
    void TearDown() override {
        // The handler captures this and hangs on a static event, so it is dropped before the world
        // goes and nothing logged during teardown reaches the funnel list.
        steps.Reset();
        world.reset();
        kits::Registry::Reset();
    }

    void InitializeConsent() {
        world->Routines().Start(consent->Initialize(), consent);
        world->RunFor(1);
        ASSERT_TRUE(consent->IsInitialized());
    }

    // The state is set inside the build callback, and one frame then runs so that the visibility
    // is settled before the test reads it.
    engine::Node* AddShownWhen(ConsentState state) {
        engine::Node* node = nullptr;
        world->Build([&] {
            node = world->CreateObject("Shown");
            node->AddComponent<UI_ConsentDependent>()._shownWhen = state;
        });
        world->RunFrame();
        return node;
    }

    TemporaryFolder folder;
    std::shared_ptr<kits::ConsentKit> kit;
    std::unique_ptr<engine::World> world;
    StorageSystem* storage = nullptr;
    TR_RemoteConfigSystem* config = nullptr;
    ConsentManagementSystem* consent = nullptr;
    int fallbackScreens = 0;
    std::vector<std::string> funnel;
    engine::ScopedSubscription steps;
};

TEST_F(ConsentDependentUI, AnObjectShowsOnlyInItsConsentStateAndFollowsChanges) {
    Build(false, TermsAndConditionsStatus::Declined);
    InitializeConsent();
    engine::Node* refused = AddShownWhen(ConsentState::ConsentRefused);
    engine::Node* given = AddShownWhen(ConsentState::ConsentGiven);
    engine::Node* cmp = AddShownWhen(ConsentState::RequiresCmpConsent);
    engine::Node* optOut = AddShownWhen(ConsentState::IsAbleToOptOut);
    EXPECT_TRUE(refused->ActiveSelf());
    EXPECT_FALSE(given->ActiveSelf());
    EXPECT_FALSE(cmp->ActiveSelf());
    EXPECT_FALSE(optOut->ActiveSelf()) << "an unknown opt-out counts as no";

    // The two objects swap at once, without a frame in between: the change reaches them through a
    // notification and not through polling.
    consent->SetConsentAccepted();
    EXPECT_FALSE(refused->ActiveSelf());
    EXPECT_TRUE(given->ActiveSelf());

    consent->SetRequiresCmpConsent(true);
    consent->OnRefresh.Raise();
    EXPECT_TRUE(cmp->ActiveSelf());
}

TEST_F(ConsentDependentUI, WithoutAConsentSystemNothingIsShownAndADestroyedOneIsLeftAlone) {
    Build(false, TermsAndConditionsStatus::Declined);
    engine::Node* refused = AddShownWhen(ConsentState::ConsentRefused);
    EXPECT_TRUE(refused->ActiveSelf());
    // With the system gone, a refresh by hand must hide the object even though its state, refused,
    // was the last one known. Destroying the object afterwards covers its own clean-up with no
    // consent system left to detach from.
    world->DestroyImmediate(&consent->Object());
    refused->GetComponent<UI_ConsentDependent>()->Refresh();
    EXPECT_FALSE(refused->ActiveSelf());
    world->DestroyImmediate(refused);
    world->RunFrame();
}

// One row of the table. The two counts are totals over the two taps the test makes, so 2 means
// that each tap opened the screen again.
struct BannerCase {
    const char* name;
    bool cmpEnabled;
    // The funnel step expected right after the tap's own step.
    const char* consentStep;
    int firstLayers;
    int fallbackScreens;
};

// The fixture already derives from Test, so WithParamInterface adds just the parameter access.
class OfflineBannerTap : public ConsentDependentUI, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(OfflineBannerTap, LogsItsFunnelStepOnceThenAsksForConsentTheWayThePlatformAllows) {
    const auto& row = GetParam();
    Build(row.cmpEnabled, TermsAndConditionsStatus::Declined);
    InitializeConsent();
    engine::Button* button = nullptr;
    world->Build([&] {
        engine::Node* node = world->CreateObject("OfflineBanner");
        button = &node->AddComponent<engine::Button>();
        node->AddComponent<OfflineBanner>()._button = engine::RefTo(button);
    });
    // Drops steps recorded while the consent system started, so that the list holds what the taps
    // logged.
    funnel.clear();
    // The second tap separates the two rules: it opens the consent screen again but adds no funnel
    // step. With the platform enabled the result is two steps, two first layers and no fallback
    // screen.
    button->Invoke();
    button->Invoke();
    world->RunFrame();
    // Each step once, however often the banner is tapped.
    EXPECT_THAT(funnel, ElementsAre("unlock_banner_tapped", row.consentStep));
    EXPECT_EQ(kit->FirstLayerShown(), row.firstLayers);
    EXPECT_EQ(fallbackScreens, row.fallbackScreens);
}

// The last argument names each test after its row; googletest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, OfflineBannerTap,
                         ::testing::Values(BannerCase{"ConsentPlatformEnabled", true, "cmp_displayed", 2, 0},
                                           BannerCase{"ConsentPlatformDisabled", false,
                                                      "terms_and_conditions_displayed", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvik::testing
