/*
 * Checks how attribution links are put together and how a requested invite link finds its way back
 * to the caller. A fixture pins the server clock, the device and the link environment, so the full
 * parameter dictionary can be compared value by value. The invite tests then build the system with
 * accepted or declined terms, ask for a link, run world frames so the kit can answer, and look at
 * what reached the callback. Build has to come before any use of the attribution system. The last
 * test follows a cross-promotion's store link until the platform bridge opens it.
 */
#include <gtest/gtest.h>

#include "app/core/utils/TimeUtility.h"
#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using S = TermsAndConditionsStatus;

// Both custom stores default to empty, so a plain Game() stands for a game without them. The
// bundle id reappears in the expected store page and the one-link id in the recorded kit request.
GameItemData Game(std::string androidStore = "", std::string iosStore = "") {
    GameItemData game;
    game.bundle_id = "com.maker.puzzle";
    game.one_link_id = "Ab12";
    game.android_custom_store = std::move(androidStore);
    game.ios_custom_store = std::move(iosStore);
    return game;
}

// Everything that feeds the parameters from outside is fixed here. A changed device text or clock
// value has to be changed in the expected dictionaries too.
class LinkParameters : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The pinned clock shows up as the text "1767225600" in both deep_link_sub6 and af_sub6.
        // With the real time, no exact comparison of the dictionary would be possible.
        TimeUtility::SetServerTimeSource([] { return TimeUtility::FromUnixTimestamp(1'767'225'600); });
        engine::DeviceData device;
        device.model = "Pixel 8";
        // Only the major version is expected from this text: af_os_version becomes "13".
        device.operatingSystem = "Android OS 13 / API-33";
        engine::PlatformBridge::Instance().SetDeviceData(device);
    }
    void TearDown() override {
        // The time source is static and would outlive the test, so an empty one is put back before
        // the base fixture is taken down.
        TimeUtility::SetServerTimeSource({});
        AnalyticsFixture::TearDown();
    }

    static void UseEnvironment(bool production) {
        // The source is a replaceable function reached by reference. It captures the flag by value
        // because it is called after this helper has returned. The flag comes out inverted in the
        // parameters: production true gives deep_link_sub4 and af_sub4 "False", staging gives
        // "True".
        TR_AppsFlyerSystem::LinkEnvironmentSource() = [production] {
            return TR_AppsFlyerSystem::LinkEnvironment{"https://collector.example", "https://api.example",
                                                       production ? "production" : "staging", production, "user-7"};
        };
    }
};

TEST_F(LinkParameters, AnInviteLinkCarriesTheAppTargetAndNoDeviceOrCrossPromotionPairs) {
    // The configuration holds a cross-promotion pair on purpose: af_sub1 must be absent from the
    // result, because the pid is "User_invite" and not "af_cross_promotion".
    Build({.terms = S::Accepted, .config = {{"af_cross_promo_additional_params", R"({"af_sub1":"promo"})"}}});
    UseEnvironment(false);
    EXPECT_EQ(appsFlyer->GetAttributionParameters(Game(), "User_invite", "referral_program"),
              (TR_AppsFlyerSystem::Dictionary{{"af_click_lookback", "30d"},
                                              {"c", "referral_program"},
                                              {"pid", "User_invite"},
                                              {"deep_link_sub1", "https://collector.example"},
                                              {"deep_link_sub2", "https://api.example"},
                                              {"deep_link_sub3", "staging"},
                                              {"deep_link_sub4", "True"},
                                              {"deep_link_sub5", "user-7"},
                                              {"deep_link_sub6", "1767225600"},
                                              {"af_sub3", "staging"},
                                              {"af_sub4", "True"},
                                              {"af_sub5", "user-7"},
                                              {"af_sub6", "1767225600"},
                                              {"af_dp", "trelvik://"}}));
}

TEST_F(LinkParameters, ACrossPromotionLinkCarriesTheConfiguredPairsTheDeviceAndTheCustomStores) {
    // The configured pid collides with the one passed in the call. Configured pairs are applied
    // afterwards, so "ignored_place" replaces "af_cross_promotion" in the result, while the choice
    // of the cross-promotion branch still follows the argument.
    Build({.terms = S::Accepted,
           .config = {{"af_cross_promo_additional_params", R"({"af_sub1":"promo","pid":"ignored_place"})"}}});
    UseEnvironment(true);
    const auto parameters =
        appsFlyer->GetAttributionParameters(Game("store-csl", "store-cpp"), "af_cross_promotion", "trelvik");
    // Compared with the invite link, this one gains the configured pair, the model, the OS version
    // and the two store entries, and has no af_dp entry.
    EXPECT_EQ(parameters, (TR_AppsFlyerSystem::Dictionary{{"af_click_lookback", "30d"},
                                                          {"c", "trelvik"},
                                                          // A repeated key takes the later value in its place.
                                                          {"pid", "ignored_place"},
                                                          {"deep_link_sub1", "https://collector.example"},
                                                          {"deep_link_sub2", "https://api.example"},
                                                          {"deep_link_sub3", "production"},
                                                          {"deep_link_sub4", "False"},
                                                          {"deep_link_sub5", "user-7"},
                                                          {"deep_link_sub6", "1767225600"},
                                                          {"af_sub3", "production"},
                                                          {"af_sub4", "False"},
                                                          {"af_sub5", "user-7"},
                                                          {"af_sub6", "1767225600"},
                                                          {"af_sub1", "promo"},
                                                          {"af_model", "Pixel 8"},
                                                          {"af_os_version", "13"},
                                                          {"af_android_store_csl", "store-csl"},
                                                          {"af_ios_store_cpp", "store-cpp"}}));
}

// The version is cut out only where digits follow "Android OS ": "Android OS 9 / API-28
// (PPR1/1234)" gives "9", and the later numbers play no part. Text of another shape, the empty one
// included, comes back whole.
TEST(GetOSVersion, TakesTheMajorAndroidVersionOrKeepsTheText) {
    EXPECT_EQ(TR_AppsFlyerSystem::GetOSVersion("Android OS 13 / API-33"), "13");
    EXPECT_EQ(TR_AppsFlyerSystem::GetOSVersion("Android OS 9 / API-28 (PPR1/1234)"), "9");
    EXPECT_EQ(TR_AppsFlyerSystem::GetOSVersion("iOS 17.2"), "iOS 17.2");
    EXPECT_EQ(TR_AppsFlyerSystem::GetOSVersion("Android OS Tiramisu"), "Android OS Tiramisu");
    EXPECT_EQ(TR_AppsFlyerSystem::GetOSVersion(""), "");
}

class InviteLink : public LinkParameters {
protected:
    // Each answer is appended instead of overwriting the last, so a test can tell no answer, one
    // answer and a repeated answer apart. The callback holds the fixture's this pointer, so it
    // must not be called after the fixture is gone.
    void Generate() {
        appsFlyer->GenerateInviteLink(
            Game(),
            [this](const std::string& link, const std::optional<std::string>& error) {
                answers.emplace_back(link, error);
            },
            "User_invite", "referral_program");
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> answers;
    // The fallback link is built from the game's bundle id. It is expected both when terms are
    // declined and when the kit fails.
    const std::string storePage = "https://play.google.com/store/apps/details?id=com.maker.puzzle";
};

TEST_F(InviteLink, WithoutAcceptedTermsTheStorePageComesAtOnceAndTheKitIsNotAsked) {
    Build({.terms = S::Declined});
    Generate();
    // No frame has run yet, so this answer must have been given inside the GenerateInviteLink call
    // itself.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, storePage);
    EXPECT_EQ(answers[0].second, std::optional<std::string>("Terms and Conditions not accepted"));
    EXPECT_TRUE(attribution->InviteLinkRequests().empty());
}

TEST_F(InviteLink, TheKitsLinkReachesTheCallbackOnce) {
    Build({.terms = S::Accepted});
    UseEnvironment(true);
    Generate();
    // With accepted terms the answer depends on the kit and must not arrive before the frames
    // below have run.
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(attribution->InviteLinkRequests().size(), 1u);
    const auto& request = attribution->InviteLinkRequests()[0];
    EXPECT_EQ(request.oneLinkId, "Ab12");
    // Building the parameters a second time gives an equal dictionary only because clock,
    // environment and user are all fixed.
    EXPECT_EQ(request.parameters, appsFlyer->GetAttributionParameters(Game(), "User_invite", "referral_program"));
    world->RunFrames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, kits::AttributionKit::MakeInviteLink("Ab12", request.parameters));
    EXPECT_EQ(answers[0].second, std::nullopt);
    // A stray second answer finds no pending request.
    appsFlyer->onInviteLinkGenerated("https://trelvik.onelink.me/again");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(InviteLink, TheKitsFailureGivesTheStorePageAndTheError) {
    Build({.terms = S::Accepted});
    // The failure has to be set up before the request is made. Its text travels unchanged into the
    // callback's error and into the log line.
    attribution->FailInviteLinks("no template");
    Generate();
    world->RunFrames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, storePage);
    EXPECT_EQ(answers[0].second, std::optional<std::string>("no template"));
    EXPECT_EQ(CountLogs("AppsFlyer", "OnInviteLinkGeneratedFailure no template"), 1);
}

TEST_F(InviteLink, ALaterRequestTakesOverThePendingOne) {
    Build({.terms = S::Accepted});
    // Withholding keeps the kit from answering, so both requests are made before the test delivers
    // a link by hand.
    attribution->WithholdInviteLinks();
    Generate();
    std::vector<std::string> second;
    appsFlyer->GenerateInviteLink(
        Game(), [&](const std::string& link, const std::optional<std::string>&) { second.push_back(link); },
        "User_invite", "referral_program");
    appsFlyer->onInviteLinkGenerated("https://trelvik.onelink.me/x");
    // One pending callback is kept at a time. The second request replaces the first, whose
    // callback then gets neither a link nor an error.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"https://trelvik.onelink.me/x"}));
}

TEST_F(InviteLink, TheStoreLinkOfACrossPromotionIsOpened) {
    Build({.terms = S::Accepted});
    auto parameters = appsFlyer->GetAttributionParameters(Game(), "af_cross_promotion", "trelvik");
    // The kit is called directly here, and its generated link is handed to the same handler that
    // opens store pages. The pointer is copied into the callback because the answer comes during
    // the later frames.
    attribution->AttributeAndOpenStore("com.maker.puzzle", "trelvik", parameters,
                                       [system = appsFlyer](const std::string& link) {
                                           system->onOpenStoreLinkGenerated(link);
                                       });
    world->RunFrames(2);
    EXPECT_EQ(engine::PlatformBridge::Instance().OpenedUrls(), (std::vector<std::string>{storePage}));
}

}  // namespace
}  // namespace trelvik::testing
