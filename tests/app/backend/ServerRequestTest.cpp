/*
 * Checks what a Server sends: headers, paths, methods, time-outs and the members of the sealed
 * payloads. Most tests change the config, the storage or an id, send a status request through
 * NextStatusPayload and compare the opened payload. An answered request can mark the language, the
 * ids or the settings as delivered, so what one call sends depends on the calls before it, and
 * their order is part of the test. The last two tests call the network breadcrumb directly and
 * read the crash keys and lines it leaves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/TR_AdsSystem.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/utils/SupportedLanguage.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

using nlohmann::json;

class ServerRequestTest : public ServerTest {
protected:
    // The members of the next status request.
    json NextStatusPayload() {
        // Each use is a full exchange with an answer, so it moves the server's state on, and two
        // calls in a row can give different members. It also scripts the route anew with a plain
        // StatusAnswer, so a test that needs another answer has to send its request itself.
        RouteStatus(StatusAnswer());
        // Without this, requests from earlier steps would be counted and the size check below
        // would fail.
        http->ClearRequests();
        RequestStatus();
        auto sent = RequestsTo(Api("/user/check_status"));
        EXPECT_EQ(sent.size(), 1u);
        // EXPECT_EQ does not stop the test, so the empty case is handled here: calling back() on
        // an empty vector is undefined behaviour.
        return sent.empty() ? json() : Payload(sent.back());
    }

    static GameItemData Game(std::string bundle, int minVersion) {
        GameItemData game;
        // The parameter is moved from here, so the lines below read game.bundle_id. For
        // com.halvoric.one they give the name "Game com.halvoric.one" and an image address ending
        // in com.halvoric.one.png.
        game.bundle_id = std::move(bundle);
        game.app_name = "Game " + game.bundle_id;
        game.link_notification_image = "https://cdn.test/" + game.bundle_id + ".png";
        game.min_supported_version = minVersion;
        return game;
    }
};

TEST_F(ServerRequestTest, CreateWebRequestSetsTheHeadersInOrderAndTheTimeOut) {
    Build();
    // The request is only built here, not sent, so its fields can be read directly. Passing
    // nullopt as the time-out selects the default.
    auto request = server->CreateWebRequest(Api("/x"), std::string(R"({"a":1})"), engine::HttpMethod::Post,
                                            std::nullopt);
    // The whole header list is compared at once, so an extra header or a changed order fails as
    // well as a wrong value.
    const engine::HttpHeaders expected = {{"Content-Type", "application/json"},
                                          {"Accept-Encoding", "application/json"},
                                          {"TR-Bundle-ID", ApplicationInfo::Identifier()},
                                          {"TR-Bundle-Version", ApplicationInfo::Version()},
                                          {"TR-Platform", "android"}};
    EXPECT_EQ(request.headers, expected);
    EXPECT_EQ(request.timeoutSeconds, 10.0) << "the default time-out";
    EXPECT_EQ(request.BodyText(), R"({"a":1})");

    auto empty = server->CreateWebRequest(Api("/x"), std::string(), engine::HttpMethod::Get, 3);
    EXPECT_TRUE(empty.body.empty()) << "no body for an empty payload";
    EXPECT_EQ(empty.timeoutSeconds, 3.0);
    // The largest 32-bit integer stands for no time-out and is not taken as a number of seconds.
    EXPECT_FALSE(
        server->CreateWebRequest(Api("/x"), std::nullopt, engine::HttpMethod::Get, 2147483647).HasTimeout())
        << "the retry's time-out means none";
}

TEST_F(ServerRequestTest, EachEndpointHasItsPathMethodAndTimeOut) {
    BuildReady();
    // The calls are made back to back without running the world, and the requests are recorded in
    // call order. The checks below rely on that order: position 0 is the status request and
    // position 15 the milestone. The callbacks are null because no answer is looked at.
    server->GetUserStatusRequest(nullptr);
    server->GetUserBalanceRequest(nullptr);
    server->SendGetPayoutsListRequest(nullptr);
    server->SendGetPayoutDetailsRequest(7, nullptr);
    server->SendCreatePayoutRequest(3, "a@b.test", "Street 1", "A B", 30, "f", nullptr);
    server->SendCreateVoucherPayoutRequest(4, nullptr);
    server->SendUserToken("token", nullptr);
    server->SendReferralData("me", "inviter", nullptr);
    server->ClaimMoneySafeKey("me", 5, nullptr);
    server->OpenMoneySafe("me", nullptr);
    server->SendFaceTecSessionTokenRequest(nullptr);
    server->GetPaypalUserData("code", "scope", nullptr);
    server->GetAppRatings(nullptr);
    server->SendTrustpilotLinkRequest("a@b.test", "A", "", nullptr);
    server->FireCustomAdImpression(json::object());
    server->FireMilestone("m", 1, nullptr);

    struct Expected {
        engine::HttpMethod method;
        std::string url;
        double timeout;
    };
    // The rows follow the sixteen calls above one by one, so a new call needs its row at the same
    // place. The path for creating a payout appears twice because normal and voucher payouts share
    // it. Status, balance and the payout list have 20 seconds, the ratings 3 and the others 10.
    const std::vector<Expected> expected = {
        {engine::HttpMethod::Post, Api("/user/check_status"), 20},
        {engine::HttpMethod::Post, Api("/user/balance"), 20},
        {engine::HttpMethod::Post, Api("/user/payouts"), 20},
        {engine::HttpMethod::Post, Api("/user/payouts/payout"), 10},
        {engine::HttpMethod::Post, Api("/user/payouts/create"), 10},
        {engine::HttpMethod::Post, Api("/user/payouts/create"), 10},
        {engine::HttpMethod::Post, Api("/user/push_token"), 10},
        {engine::HttpMethod::Post, Api("/user/invited"), 10},
        {engine::HttpMethod::Post, Api("/money_safe/claim_keys"), 10},
        {engine::HttpMethod::Post, Api("/money_safe/open"), 10},
        {engine::HttpMethod::Post, Api("/user/facetec/session_token"), 10},
        {engine::HttpMethod::Post, Api("/paypal/user_data"), 10},
        {engine::HttpMethod::Get, Api("/app_rating?app=trelvik"), 3},
        {engine::HttpMethod::Post, Api("/trustpilot_review_invitation?app=trelvik"), 10},
        {engine::HttpMethod::Post, kCollector, 10},
        {engine::HttpMethod::Post, kCollector, 10},
    };
    const auto& sent = http->Requests();
    // The size is asserted first because the loop and the fixed positions further down index into
    // this list.
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].method, expected[i].method) << expected[i].url;
        EXPECT_EQ(sent[i].url, expected[i].url);
        EXPECT_EQ(sent[i].timeoutSeconds, expected[i].timeout) << expected[i].url;
        EXPECT_EQ(sent[i].FindHeader("TR-Platform").value_or(""), "android") << expected[i].url;
    }
    EXPECT_TRUE(sent[12].body.empty()) << "the ratings GET has no body";

    // The bodies as the backend reads them.
    EXPECT_EQ(Payload(sent[3]).at("id"), 7);
    // The positions are those of the calls above: 6 is the push token, 7 the invitation and 8 the
    // money-safe claim. An absent member makes at() throw, which fails the test too.
    EXPECT_EQ(Payload(sent[6]).at("token"), "token");
    EXPECT_EQ(Payload(sent[7]).at("inviter_user_id"), "inviter");
    EXPECT_EQ(Payload(sent[8]).at("task_id"), 5);
    const auto trustpilot = Payload(sent[13]);
    EXPECT_EQ(trustpilot.at("locale"), "en-US") << "an empty locale";
    EXPECT_EQ(trustpilot.at("email"), "a@b.test");
    // The PayPal request is plain JSON, outside the envelope.
    const auto paypal = json::parse(sent[11].BodyText());
    // No user id was received in this test, so the member is sent as an empty text and not left
    // out.
    EXPECT_EQ(paypal, (json{{"trelvik_user_id", ""}, {"code", "code"}, {"scope", "scope"}}));
    // Every enveloped payload has its own request id and the synchronised time stamp.
    const auto status = Payload(sent[0]);
    const auto balance = Payload(sent[1]);
    EXPECT_NE(status.at("request_id"), balance.at("request_id"));
    // The comparison is exact, so it relies on the synchronised clock not having moved between the
    // sending and this line.
    EXPECT_EQ(status.at("request_timestamp"), TimeStamp::FormatRoundTrip(Server::SynchedTimeUtcNow()));
}

TEST_F(ServerRequestTest, CreatePayoutSendsAgeAndGenderOnlyWhenConfigured) {
    BuildReady();
    cashout->CurrentCashoutId = 77;
    server->SendCreatePayoutRequest(3, "a@b.test", "Street 1", "A B", 30, "f", nullptr);
    // The two payout calls have the same arguments and differ by this switch alone, so the age and
    // gender members can only come from it.
    config->cashout_age_gender_enable.value = true;
    server->SendCreatePayoutRequest(3, "a@b.test", "Street 1", "A B", 30, "f", nullptr);
    server->SendCreateVoucherPayoutRequest(9, nullptr);
    const auto plain = Payload(http->Requests().at(0));
    const auto withAge = Payload(http->Requests().at(1));
    const auto voucher = Payload(http->Requests().at(2));
    EXPECT_EQ(plain.at("cashout_id"), 77);
    EXPECT_EQ(plain.at("payout_option_id"), 3);
    EXPECT_EQ(plain.at("full_address"), "Street 1");
    EXPECT_FALSE(plain.contains("age"));
    EXPECT_EQ(withAge.at("age"), 30);
    EXPECT_EQ(withAge.at("gender"), "f");
    // A voucher payout names its option with a different member than a normal one does, while both
    // carry the current cashout id.
    EXPECT_EQ(voucher.at("voucher_payout_option_id"), 9);
    EXPECT_EQ(voucher.at("cashout_id"), 77);
}

TEST_F(ServerRequestTest, LocaleIsSentOnlyAfterALanguageChangeUntilTheNextAnswer) {
    BuildReady();
    // The payload is taken four times in this test. The locale is there on the first, gone on the
    // second, back after the language change and gone again on the fourth.
    EXPECT_TRUE(NextStatusPayload().contains("locale")) << "a fresh install tells its language once";
    EXPECT_FALSE(NextStatusPayload().contains("locale"));
    storage->storedCurrentLanguage.SetValue(SupportedLanguage::German);
    // The language and the mark that it is due are separate stored values, so both are set. The
    // answered request then lowers the mark, as the check below shows.
    storage->storedCurrentLanguageUpdated.SetValue(true);
    EXPECT_EQ(NextStatusPayload().at("locale"), "de");
    EXPECT_FALSE(storage->storedCurrentLanguageUpdated.Value());
    EXPECT_FALSE(NextStatusPayload().contains("locale"));
}

TEST_F(ServerRequestTest, LocaleStaysDueWhileTheStatusRequestFails) {
    BuildReady();
    storage->storedCurrentLanguageUpdated.SetValue(true);
    // The route fails at the transport level, so no answer arrives and the mark must stay up.
    // NextStatusPayload then scripts a working route, and the locale goes out with that request.
    http->On(engine::HttpMethod::Post, Api("/user/check_status")).Fail(engine::HttpError::CannotConnect);
    RequestStatus();
    EXPECT_TRUE(storage->storedCurrentLanguageUpdated.Value());
    EXPECT_TRUE(NextStatusPayload().contains("locale"));
}

TEST_F(ServerRequestTest, InstanceAndAttributionIdsAreSentOnlyWhenTheyChange) {
    BuildReady();
    analytics->SetInstanceId("instance-1");
    analyticsSystem->Initialize();
    // The instance id is not there straight after Initialize, so the world runs until it is.
    // Otherwise the first payload could be sent without it.
    ASSERT_TRUE(RunUntil([&] { return analyticsSystem->AnalyticsInstanceId().has_value(); }));
    initialization->AppsFlyerId = "af-1";

    auto first = NextStatusPayload();
    EXPECT_EQ(first.at("app_instance_id"), "instance-1");
    EXPECT_EQ(first.at("appsflyer_id"), "af-1");

    // Nothing changed since the last answered request, so both ids are left out.
    auto second = NextStatusPayload();
    EXPECT_FALSE(second.contains("app_instance_id"));
    EXPECT_FALSE(second.contains("appsflyer_id"));

    // Only one id changes here. The other must stay out, which shows that the two are tracked
    // separately and not sent as a pair.
    initialization->AppsFlyerId = "af-2";
    auto third = NextStatusPayload();
    EXPECT_EQ(third.at("appsflyer_id"), "af-2");
    EXPECT_FALSE(third.contains("app_instance_id"));

    initialization->AppsFlyerId.clear();
    EXPECT_FALSE(NextStatusPayload().contains("appsflyer_id")) << "an unknown id is not sent";
}

TEST_F(ServerRequestTest, SettingsAreSentAfterAChangeAndNotAfterTheBackendTookThem) {
    BuildReady();
    config->server_data.value = R"({"a":1})";
    // The setting is stored as server_data_speed but sent as speed: the server_data_ prefix is
    // dropped on the way out.
    config->SetFeatureSettingValues({{"server_data_speed", "2"}});
    auto taking = StatusAnswer();
    // This member is the backend's confirmation. Without it the settings count as not taken and
    // are sent again, as a later test shows.
    taking["settings_update_success"] = true;

    // First request: nothing was taken yet.
    RouteStatus(taking);
    // The request is sent by hand because NextStatusPayload would script its own answer, one that
    // does not carry the confirmation.
    http->ClearRequests();
    RequestStatus();
    auto first = Payload(http->Requests().at(0));
    EXPECT_EQ(first.at("settings"), R"({"a":1})") << "the server data as a text";
    EXPECT_EQ(first.at("feature_settings"), (json{{"speed", "2"}}));
    EXPECT_FALSE(NextStatusPayload().contains("settings")) << "taken: not sent again";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Each entry changes one thing that makes the settings due again. In the last one the settings
    // themselves stay as they were, but the environment variables are new, so they have to be sent
    // once more.
    const std::vector<Change> changes = {
        {"server data", [&] { config->server_data.value = R"({"a":2})"; }},
        {"a feature setting",
         [&] {
             config->SetFeatureSettingValues({{"server_data_speed", "3"}});
         }},
        {"the environment",
         [&] {
             // Inside a lambda a failed ASSERT returns from the lambda only, so the loop would
             // still go on to send its requests.
             ASSERT_TRUE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(
                 "https://collector.trelvik.example/v1/collect", "https://api.trelvik.example/v1/",
                 "production"));
         }},
    };
    for (const auto& change : changes) {
        change.apply();
        http->ClearRoutes();
        // The environment change sets the API address too, so the route matches any https address
        // and not one fixed path.
        http->OnPrefix(engine::HttpMethod::Post, "https://").ReplyWith(SealedReply(taking));
        http->ClearRequests();
        RequestStatus();
        auto payload = Payload(http->Requests().at(0));
        EXPECT_EQ(payload.at("settings"), config->server_data.value) << change.what;
        EXPECT_TRUE(payload.contains("feature_settings")) << change.what;
        // The second request without a change in between shows that the confirmation was noted, so
        // each change is sent once.
        http->ClearRequests();
        RequestStatus();
        EXPECT_FALSE(Payload(http->Requests().at(0)).contains("settings")) << change.what << " is taken";
    }
}

TEST_F(ServerRequestTest, SettingsWithoutFeatureSettingsCarryNoFeatureSettingsMember) {
    BuildReady();
    // Empty server data is still sent, as an empty text. The feature settings behave differently:
    // with none set, the member is left out altogether.
    config->server_data.value = "";
    auto payload = NextStatusPayload();
    EXPECT_EQ(payload.at("settings"), "");
    EXPECT_FALSE(payload.contains("feature_settings"));
}

TEST_F(ServerRequestTest, SettingsAreResentWhileTheBackendDoesNotConfirmThem) {
    BuildReady();
    config->server_data.value = R"({"a":1})";
    // The answer scripted by NextStatusPayload does not confirm the settings, so the second
    // request, with nothing changed, carries them again.
    EXPECT_TRUE(NextStatusPayload().contains("settings"));
    EXPECT_TRUE(NextStatusPayload().contains("settings")) << "no settings_update_success";
}

TEST_F(ServerRequestTest, AvailableGamesListTheCatalogueAndTheAppOnlyWithAds) {
    TR_AdsSystem* ads = nullptr;
    // The ad system is added while the world is being built, and the pointer is kept so that the
    // test can switch ads off later. Its presence is one of the conditions for listing the app
    // itself.
    BuildReady([&](engine::World& w) { ads = &w.CreateObject("ads")->AddComponent<TR_AdsSystem>(); });
    config->gaming_apps_data.value =
        GameAppsData{{Game("com.halvoric.one", 7), Game("com.halvoric.two", 12)}};
    AdSystemConfig adConfig;
    adConfig.ads_game_icon_link = "https://cdn.test/self.png";
    config->ad_system_config.value = adConfig;

    // The app's own entry takes its icon from the ad configuration, not from the games catalogue,
    // and it is listed after the catalogue games.
    const json own = {{"bundle_id", ApplicationInfo::Identifier()},
                      {"app_name", ApplicationInfo::ProductName()},
                      {"link_notification_image", "https://cdn.test/self.png"},
                      {"min_supported_version", "100"}};
    auto games = NextStatusPayload().at("available_games");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0], (json{{"bundle_id", "com.halvoric.one"},
                              {"app_name", "Game com.halvoric.one"},
                              {"link_notification_image", "https://cdn.test/com.halvoric.one.png"},
                              {"min_supported_version", "7"}}))
        << "versions travel as text";
    EXPECT_EQ(games[1].at("bundle_id"), "com.halvoric.two");
    EXPECT_EQ(games[2], own);

    // The conditions are taken away in turn: ads enabled, an icon link, an ad configuration. Ads
    // are switched on again before the link is cleared, so the second check depends on the link
    // alone. The two catalogue games stay listed throughout.
    ads->AdsDisabled = true;
    EXPECT_EQ(NextStatusPayload().at("available_games").size(), 2u) << "ads disabled";
    ads->AdsDisabled = false;
    config->ad_system_config.value->ads_game_icon_link.clear();
    EXPECT_EQ(NextStatusPayload().at("available_games").size(), 2u) << "no icon link";
    config->ad_system_config.value.reset();
    EXPECT_EQ(NextStatusPayload().at("available_games").size(), 2u) << "no ad configuration";
}

TEST_F(ServerRequestTest, WithoutTheAdSystemTheAppIsNotListed) {
    BuildReady();
    // With an empty catalogue and no ad system there is nothing to list, yet both members are sent
    // as empty arrays and not left out.
    config->gaming_apps_data.value = GameAppsData{};
    auto payload = NextStatusPayload();
    EXPECT_EQ(payload.at("available_games"), json::array());
    EXPECT_EQ(payload.at("installed_games"), json::array());
}

TEST_F(ServerRequestTest, OfferWallsAreListedOnlyWhenConfigured) {
    BuildReady();
    OfferwallConfigItem walls;
    OfferwallItemData wall;
    wall.provider_id = "tapjoy";
    wall.app_name = "Offers";
    wall.link_notification_image = "https://cdn.test/tapjoy.png";
    walls.offerwall_providers = {wall};
    config->offerwall_config.value = walls;
    // One configured wall gives an array with one object of three members.
    EXPECT_EQ(NextStatusPayload().at("available_offerwalls"),
              (json::array({{{"provider_id", "tapjoy"},
                             {"app_name", "Offers"},
                             {"link_notification_image", "https://cdn.test/tapjoy.png"}}})));
    // Clearing the providers removes the member altogether, unlike available_games above, which is
    // sent as an empty array.
    config->offerwall_config.value->offerwall_providers.clear();
    EXPECT_FALSE(NextStatusPayload().contains("available_offerwalls"));
}

// The breadcrumb of an answer: 800 characters are kept, beyond that cut.
TEST_F(ServerRequestTest, TheBreadcrumbPreviewsAtMost800Characters) {
    // An empty line means that the crash line is not compared for that case; the preview is
    // compared in all of them.
    struct Case {
        std::string body;
        std::string preview;
        std::string line;
    };
    const std::string b800(800, 'b');
    const std::string b801(801, 'b');
    // At 801 characters the preview and the line hold 800, while the number in brackets still
    // tells the real length. An empty body becomes the text null, without a length.
    const std::vector<Case> cases = {
        {b800, b800, "net_body[800 chars]: " + b800},
        {b801, b800, "net_body[801 chars]: " + b801},
        {"", "null", "net_body: null"},
        // Characters, not bytes: 801 two-byte letters are cut to 800 letters.
        {[] {
             // This builds 801 letters of two bytes each, 1602 bytes. Cutting by characters leaves
             // 800 letters, or 1600 bytes; cutting at 800 bytes would leave just 400.
             std::string s;
             for (int i = 0; i < 801; ++i) s += "\xC3\xA9";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 800; ++i) s += "\xC3\xA9";
             return s;
         }(),
         ""},
    };
    for (const auto& c : cases) {
        // Clearing before each case keeps the count of crash lines at one.
        crash->Clear();
        Server::LogNetworkBreadcrumb(Api("/user/payouts"), 200, "application/json", c.body,
                                     "List<Response_Payout>");
        EXPECT_EQ(CrashKey("net_body_preview"), c.preview);
        if (!c.line.empty()) {
            ASSERT_EQ(CrashLines().size(), 1u);
            EXPECT_EQ(CrashLines()[0], c.line);
        }
    }
    EXPECT_EQ(CrashKey("net_status"), "200");
    EXPECT_EQ(CrashKey("net_url"), Api("/user/payouts"));
    EXPECT_EQ(CrashKey("net_content_type"), "application/json");
    EXPECT_EQ(CrashKey("net_expected"), "List<Response_Payout>");

    crash->Clear();
    // Empty texts are stored as null so that the keys still show up with a value, while the status
    // 0 is kept as a number and not treated as absent.
    Server::LogNetworkBreadcrumb("", 0, "", "x", "");
    for (const char* key : {"net_url", "net_content_type", "net_expected"})
        EXPECT_EQ(CrashKey(key), "null") << key;
    EXPECT_EQ(CrashKey("net_status"), "0");
}

TEST_F(ServerRequestTest, TheBreadcrumbMasksPersonalDataAndDropsSecrets) {
    // The email sits one level down in the JSON and the redeem code two levels down, so the
    // masking has to go into nested objects and not just the top one.
    Server::LogNetworkBreadcrumb(
        Api("/user/payouts/create"), 200, "application/json",
        R"({"payout":{"email":"jane@example.com","voucher_reward":{"redeem_code":"SECRET-1"}}})",
        "Response_CreatePayout");
    const std::string preview = CrashKey("net_body_preview");
    EXPECT_EQ(preview.find("jane@example.com"), std::string::npos);
    EXPECT_EQ(preview.find("SECRET-1"), std::string::npos);
    // The preview key and the crash lines are separate outputs of the same body, so the secret is
    // looked for in both.
    for (const auto& line : CrashLines()) EXPECT_EQ(line.find("SECRET-1"), std::string::npos);
}

}  // namespace
}  // namespace trelvik::testing
