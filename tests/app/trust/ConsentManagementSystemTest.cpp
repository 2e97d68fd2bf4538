/*
 * Runs a consent system inside a small world and checks how the stored terms decision, two remote
 * configuration flags and the simulated consent kit decide whether the user may be tracked. The
 * fixture's Build makes a new world with storage, configuration and consent system but leaves the
 * consent system uninitialized, so a test can still prepare the kit and the screens. Tests then
 * start the system's routines on the world and step its time by hand. Change reports are counted
 * through OnConsentChanged, subscribed after initialization so that only later changes count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "engine/scene/World.h"
#include "kits/consent/ConsentKit.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik {
namespace {

// A consent system with its storage and remote configuration and no kit
// (the consent-management platform is switched off).
class ConsentContract : public ::testing::Test {
protected:
    // May be called several times in one test: each call replaces the world, and with it the
    // objects that storage and consent point to. The data folder stays the same between calls.
    void Build(bool requiresCmpConsent, TermsAndConditionsStatus stored, bool cmpEnabled = false) {
        kit = std::make_shared<kits::ConsentKit>();
        kits::InstallConsent(kit);
        engine::WorldOptions options;
        options.dataDir = folder.Path();
        world = std::make_unique<engine::World>(options);
        storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        auto& config = world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
        config.consent_management_data.LoadFromString(
            std::string(R"({"cmp_enabled":)") + (cmpEnabled ? "true" : "false") + R"(,"requires_cmp_consent":)" +
            (requiresCmpConsent ? "true" : "false") + "}");
        storage->Initialize();
        // Written after Initialize and before the consent system is created. Setting it on each
        // call keeps a status left in the shared folder by an earlier case from deciding this one.
        storage->SetTermsAndConditionsStatus(stored);
        consent = &world->CreateObject("ConsentManagementSystem")->AddComponent<ConsentManagementSystem>();
    }

    // For builds with the platform switched off, where Initialize must finish inside Start without
    // a frame. The assertion leaves only this helper when it fails, not the calling test.
    void InitializeConsent() {
        world->Routines().Start(consent->Initialize(), consent);
        ASSERT_TRUE(consent->IsInitialized());
    }

    // Declared before the world, so it is destroyed after it and the files outlive the storage
    // that uses them.
    testing::TemporaryFolder folder;
    std::shared_ptr<kits::ConsentKit> kit;
    std::unique_ptr<engine::World> world;
    StorageSystem* storage = nullptr;
    ConsentManagementSystem* consent = nullptr;
};

// One row of the table. An empty canTrack means that there is no answer yet, which differs from
// false, a refusal.
struct TrackingCase {
    const char* name;
    bool initialized;
    bool requiresCmpConsent;
    TermsAndConditionsStatus stored;
    std::optional<bool> canTrack;
};

class CanTrackUser : public ConsentContract, public ::testing::WithParamInterface<TrackingCase> {};

// The platform flag matters only while the user is undecided: Unkown gives true without it and no
// answer with it, while Accepted and Declined give the same result either way.
TEST_P(CanTrackUser, FollowsTheStoredDecisionAndWhetherTheConsentPlatformMustAsk) {
    const auto& expected = GetParam();
    Build(expected.requiresCmpConsent, expected.stored);
    if (expected.initialized) InitializeConsent();
    EXPECT_EQ(consent->CanTrackUser(), expected.canTrack);
}

using S = TermsAndConditionsStatus;
INSTANTIATE_TEST_SUITE_P(Table, CanTrackUser,
                         ::testing::Values(TrackingCase{"NotInitialized", false, false, S::Accepted,
                                                        std::nullopt},
                                           TrackingCase{"NoCmpUnknown", true, false, S::Unkown, true},
                                           TrackingCase{"NoCmpAccepted", true, false, S::Accepted, true},
                                           TrackingCase{"NoCmpDeclined", true, false, S::Declined, false},
                                           TrackingCase{"CmpUndecided", true, true, S::Unkown, std::nullopt},
                                           TrackingCase{"CmpAccepted", true, true, S::Accepted, true},
                                           TrackingCase{"CmpDeclined", true, true, S::Declined, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both parameters are taken by value so that the coroutine keeps its own copies; references to the
// caller's temporaries would dangle by the time it runs. The body must not run before it is
// started, or building both routines would already write to the string.
engine::Routine Mark(std::shared_ptr<std::string> ran, std::string which) {
    *ran = which;
    co_return;
}

TEST_F(ConsentContract, TheTrackingDependentFlowRunsTheDeniedRoutineUnlessTrackingIsPermitted) {
    struct Case {
        bool requiresCmpConsent;
        TermsAndConditionsStatus stored;
        const char* runs;
    };
    // The third case has no tracking answer yet, and a missing answer takes the denied routine
    // just as a refusal does.
    for (const Case& c : {Case{false, S::Unkown, "permitted"}, Case{true, S::Accepted, "permitted"},
                          Case{true, S::Unkown, "denied"}, Case{false, S::Declined, "denied"}}) {
        Build(c.requiresCmpConsent, c.stored);
        InitializeConsent();
        // A new string for each case: if neither routine ran it would stay empty and match neither
        // expected word.
        auto ran = std::make_shared<std::string>();
        world->Routines().Start(
            consent->StartFlowTrackingDependent(Mark(ran, "permitted"), Mark(ran, "denied")), consent);
        EXPECT_EQ(*ran, c.runs) << "requires " << c.requiresCmpConsent << ", stored "
                                << static_cast<int>(c.stored);
    }
}

StatusData StatusAnswer(bool gdprRequest) {
    StatusData status;
    status.gdpr_request = gdprRequest;
    return status;
}

// The count goes 0, 1, 1, 2, 3: no request, first request, ignored repeat, acceptance, new
// request. The mark that blocks the repeat is static, so it outlives this test's consent system.
TEST_F(ConsentContract, AGdprRequestResetsTheConsentOnceUntilTheUserHasDecidedAgain) {
    Build(false, S::Unkown);
    InitializeConsent();
    int changes = 0;
    auto counting = consent->OnConsentChanged.SubscribeScoped([&] { ++changes; });

    consent->ParseStatusData(StatusAnswer(false));
    EXPECT_EQ(changes, 0);

    consent->ParseStatusData(StatusAnswer(true));
    EXPECT_EQ(changes, 1) << "a first request while undecided still reports the change";
    EXPECT_TRUE(ConsentManagementSystem::GdprResetAwaitsDecision());

    consent->ParseStatusData(StatusAnswer(true));
    EXPECT_EQ(changes, 1) << "a repeated request before the user decided is ignored";

    consent->SetConsentAccepted();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(ConsentManagementSystem::GdprResetAwaitsDecision());
    consent->ParseStatusData(StatusAnswer(true));
    EXPECT_EQ(changes, 3) << "after a new decision a request resets again";
    EXPECT_FALSE(consent->HasDecided());
    consent->SetConsentRefused();  // leaves the process-wide mark cleared
}

TEST_F(ConsentContract, TheGdprFlowAsksAnAcceptedUserAgainWhileTheKitWantsConsentAndWaitsForTheDecision) {
    struct Case {
        kits::ConsentAnswer answer;
        TermsAndConditionsStatus after;
        int changes;
        int confirmations;
    };
    // Accepting ends the flow with one change. Refusing leaves the status Unkown and asks for one
    // confirmation, so the flow keeps waiting.
    for (const Case& c : {Case{kits::ConsentAnswer::Accept, S::Accepted, 1, 0},
                          Case{kits::ConsentAnswer::Refuse, S::Unkown, 0, 1}}) {
        Build(true, S::Accepted, true);
        kit->SetShouldCollectConsent(true);
        kit->SetAnswer(c.answer);
        int confirmations = 0;
        // The confirmation callback only counts and makes no decision, which is why the refused
        // case stays undecided.
        consent->SetScreens({}, [&](ConsentManagementSystem&) { ++confirmations; });
        world->Routines().Start(consent->Initialize(), consent);
        world->RunFor(1);
        ASSERT_TRUE(consent->IsInitialized());
        int changes = 0;
        auto counting = consent->OnConsentChanged.SubscribeScoped([&] { ++changes; });
        auto flow = world->Routines().Start(consent->StartGDPRFlow(), consent);
        // Checked before any time has passed: Start alone must reset the stored decision and show
        // the first layer, while the kit's answer arrives during the run below.
        EXPECT_FALSE(consent->HasDecided()) << "reset first";
        EXPECT_EQ(changes, 0) << "the reset itself reports nothing";
        EXPECT_EQ(kit->FirstLayerShown(), 1);
        world->RunFor(2);
        EXPECT_EQ(storage->GetTermsAndConditionsStatus(), c.after);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(confirmations, c.confirmations);
        EXPECT_EQ(world->Routines().IsRunning(flow), c.after == S::Unkown) << "waits until the user decided";
    }
}

TEST_F(ConsentContract, ALayerClosedWithoutAChoiceIsShownAgainWhileTheGdprFlowWaits) {
    Build(true, S::Unkown, true);
    kit->SetAnswer(kits::ConsentAnswer::Close);
    kit->SetAnswerDelay(0);
    world->Routines().Start(consent->Initialize(), consent);
    world->RunFor(1);
    ASSERT_TRUE(consent->IsInitialized());
    auto flow = world->Routines().Start(consent->StartGDPRFlow(), consent);
    world->RunFrames(6);
    // A lower bound, since the test fixes only that the layer keeps coming back within six frames,
    // not the exact number.
    EXPECT_GE(kit->FirstLayerShown(), 3) << "the first layer again on the next frame, each time it closes";
    kit->SetAnswer(kits::ConsentAnswer::Accept);
    world->RunFrames(6);
    EXPECT_TRUE(consent->IsConsentGiven());
    EXPECT_FALSE(world->Routines().IsRunning(flow));
    // Taken after the flow has ended, as the baseline that the closed second layer must not raise.
    const int shown = kit->FirstLayerShown();
    // Outside a waiting flow a closed layer (the profile's second layer) is left closed.
    kit->SetAnswer(kits::ConsentAnswer::Close);
    consent->ShowSecondLayer();
    world->RunFrames(6);
    EXPECT_EQ(kit->FirstLayerShown(), shown);
}

// The second call finds the status already Accepted and so reports nothing.
TEST_F(ConsentContract, AcceptingTwiceReportsOneChange) {
    Build(false, S::Unkown);
    InitializeConsent();
    int changes = 0;
    auto counting = consent->OnConsentChanged.SubscribeScoped([&] { ++changes; });
    consent->SetConsentAccepted();
    consent->SetConsentAccepted();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(storage->GetTermsAndConditionsStatus(), S::Accepted);
}

}  // namespace
}  // namespace trelvik
