/*
 * Scripts answers to the backend's status request and checks what they leave behind in the server
 * client and the systems around it. Each test builds a ready world, routes an answer, sends the
 * request and runs frames until it has arrived. The route must be in place before the request goes
 * out, and routing the same address again changes what the next request gets. World, transport and
 * crash kit belong to the fixture, so the tests that loop over a table of cases renew or clear
 * them by hand between rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/earning/games/LocalGamesSystem.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

using nlohmann::json;
using std::chrono::seconds;

class ServerStatusTest : public ServerTest {};


// One table over the status answer: the user's status and the screens due.
TEST_F(ServerStatusTest, StatusMappingAndScreensDue) {
    // `route` scripts the answer and `checkBanStatus` is set on the server before sending. The
    // remaining fields are expectations: the mapped status, then whether the ban, restricted and
    // region popups are due. Status and popups are separate because they can differ: with checks
    // off, a banned user still maps to Banned but no popup is due.
    struct Case {
        const char* what;
        std::function<void(engine::ScriptedHttpClient&)> route;
        bool checkBanStatus;
        UserStatus status;
        bool ban;
        bool restricted;
        bool region;
    };
    // Starts from the answer of a user in good standing and overwrites or adds just the given
    // keys, so `{{"ban_status", "banned"}}` keeps user-1 and USD. An empty list changes nothing.
    // The returned route captures `status` by value because it runs after this function has
    // returned.
    auto answer = [](json changes) {
        json status = StatusAnswer();
        for (auto& [key, value] : changes.items()) status[key] = value;
        return [status](engine::ScriptedHttpClient& http) {
            http.On(engine::HttpMethod::Post, Api("/user/check_status")).ReplyWith(SealedReply(status));
        };
    };
    // One hour after the fixture's start time of 12:00, so the expiry still lies ahead when the
    // answer is read. The status is then Banned without the ban popup.
    const std::string vpnExpiry = "2026-03-01T13:00:00Z";
    const std::vector<Case> cases = {
        {"in good standing", answer({}), true, UserStatus::Trelvik, false, false, false},
        {"banned", answer({{"ban_status", "banned"}}), true, UserStatus::Banned, true, false, false},
        {"banned with a VPN expiry", answer({{"ban_status", "banned"}, {"vpn_ban_expires_at", vpnExpiry}}),
         true, UserStatus::Banned, false, false, false},
        {"banned, checks off", answer({{"ban_status", "banned"}}), false, UserStatus::Banned, false, false,
         false},
        {"restricted", answer({{"ban_status", "restricted"}}), true, UserStatus::Restricted, false, true,
         false},
        {"restricted, checks off", answer({{"ban_status", "restricted"}}), false, UserStatus::Restricted,
         false, false, false},
        {"an unknown ban status", answer({{"ban_status", "frozen"}}), true, UserStatus::Unknown, false, false,
         false},
        {"ad fallback", answer({{"use_ad_fallback", true}}), true, UserStatus::AdFallback, false, false,
         false},
        {"ad fallback wins over the ban", answer({{"ban_status", "banned"}, {"use_ad_fallback", true}}), true,
         UserStatus::AdFallback, false, false, false},
        {"an answer that does not parse",
         [](engine::ScriptedHttpClient& http) {
             // Valid JSON with a number where a string belongs: the content fails to parse, not
             // the JSON itself.
             http.On(engine::HttpMethod::Post, Api("/user/check_status"))
                 .ReplyWith(SealedReply(std::string(R"({"ban_status": 5})")));
         },
         true, UserStatus::Unknown, false, false, false},
        {"a region answer, plain",
         [](engine::ScriptedHttpClient& http) {
             http.On(engine::HttpMethod::Post, Api("/user/check_status"))
                 .Reply(422, R"({"error":"not_supported_country"})");
         },
         true, UserStatus::Unknown, false, false, true},
        {"a region answer, sealed",
         [](engine::ScriptedHttpClient& http) {
             // The reply has to be computed from the request, because the answer is sealed under
             // the session key which that request carried.
             http.On(engine::HttpMethod::Post, Api("/user/check_status"))
                 .ReplyWith([](const engine::HttpRequest& request) {
                     return engine::HttpResponse::FromStatus(
                         422, Sealed(request, {{"error", "not_supported_country"}}));
                 });
         },
         true, UserStatus::Unknown, false, false, true},
        {"another 422 error",
         [](engine::ScriptedHttpClient& http) {
             // Same status code as the region rows but another error text, so the code 422 alone
             // must not bring up the region screen.
             http.On(engine::HttpMethod::Post, Api("/user/check_status"))
                 .Reply(422, R"({"error":"invalid_input"})");
         },
         true, UserStatus::Unknown, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildReady();
        server->SetCheckBanStatus(c.checkBanStatus);
        c.route(*http);
        RequestStatus();
        EXPECT_STREQ(ToString(server->Status), ToString(c.status));
        EXPECT_EQ(server->ShouldShowBanPopup(), c.ban);
        EXPECT_EQ(server->ShouldShowRestrictedPopup(), c.restricted);
        EXPECT_EQ(server->ShouldShowRestrictedRegionPopup(), c.region);
        // The old world has to go before the next BuildReady, since assigning a new one constructs
        // it while the old one still exists. The fresh transport drops this row's route and is
        // handed to the next server when that is built.
        world.reset();
        http = std::make_shared<engine::ScriptedHttpClient>();
    }
}

TEST_F(ServerStatusTest, TheRegionErrorIsClearedWhenANewStatusRequestIsSent) {
    BuildReady();
    http->On(engine::HttpMethod::Post, Api("/user/check_status"))
        .Reply(422, R"({"error":"not_supported_country"})");
    RequestStatus();
    ASSERT_TRUE(server->ShouldShowRestrictedRegionPopup());
    RouteStatus(StatusAnswer());
    // Sent directly instead of through RequestStatus, which would run frames until the answer
    // arrived and hide the state between sending and receiving.
    server->GetUserStatusRequest(nullptr);
    EXPECT_FALSE(server->ShouldShowRestrictedRegionPopup()) << "cleared on sending";
    Settle();
    EXPECT_FALSE(server->ShouldShowRestrictedRegionPopup());
    EXPECT_STREQ(ToString(server->Status), "Trelvik");
}

TEST_F(ServerStatusTest, AnAnswerThatCannotBeReadIsAServerError) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // All rows answer 200, so the transport succeeds and the failure can only come from reading
    // the body.
    const std::vector<Case> cases = {
        {"not decryptable", 200, R"({"data":"AAAAnot-a-sealed-answer"})"},
        {"not JSON", 200, "<html>oops</html>"},
        {"empty", 200, ""},
        {"a member of the wrong type", 200, R"({"ban_status":"banned","use_ad_fallback":"yes"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildReady();
        http->On(engine::HttpMethod::Post, Api("/user/check_status")).Reply(c.status, c.body);
        RequestStatus();
        // RequestStatus has already waited for the callback, so the callback also runs on failure.
        // Completion has to be read from this flag instead.
        EXPECT_FALSE(server->GetUserStatusCompleted());
        EXPECT_THAT(server->GetUserStatusError(),
                    ::testing::StartsWith("The status answer could not be read"));
        EXPECT_THAT(server->GetUserStatusError(), ::testing::Not(::testing::HasSubstr("Cannot connect")));
        EXPECT_FALSE(server->ResponseCheckStatus().has_value());
        EXPECT_STREQ(ToString(server->Status), "Unknown");
        // The log line says Success because the exchange itself worked, and carries the reading
        // error after it. `rfind` with position 0 matches at the start of the line only.
        bool logged = false;
        for (const auto& line : CrashLines())
            logged = logged || line.rfind("Check Status Response | result:Success | error:", 0) == 0;
        EXPECT_TRUE(logged);
        EXPECT_FALSE(crash->Exceptions().empty()) << "reported";
        world.reset();
        http = std::make_shared<engine::ScriptedHttpClient>();
        // The crash kit outlives the world. Without clearing it, the log line and exception of one
        // row would satisfy the checks of the next.
        crash->Clear();
    }
}

TEST_F(ServerStatusTest, TransportFailuresAreReportedWithTheirText) {
    BuildReady();
    http->On(engine::HttpMethod::Post, Api("/user/check_status")).Fail(engine::HttpError::CannotConnect);
    RequestStatus();
    EXPECT_FALSE(server->GetUserStatusCompleted());
    EXPECT_EQ(server->GetUserStatusError(), "Cannot connect to destination host");
    http->On(engine::HttpMethod::Post, Api("/user/check_status")).Reply(500, R"({"error":"server_error"})");
    RequestStatus();
    EXPECT_EQ(server->GetUserStatusError(), "HTTP/1.1 500 Internal Server Error");
    // A good answer after two failures shows that the error text is emptied and not left over from
    // the last attempt.
    RouteStatus(StatusAnswer());
    RequestStatus();
    EXPECT_TRUE(server->GetUserStatusCompleted());
    EXPECT_EQ(server->GetUserStatusError(), "");
}

TEST_F(ServerStatusTest, SynchedTimeFollowsAServerClock90SecondsAhead) {
    BuildReady();
    EXPECT_EQ(Server::SynchedTimeUtcNow(), TimeUtility::DeviceUtcNow()) << "before any answer";
    auto status = StatusAnswer();
    // The stamp is fixed here, while the device clock moves on as frames run. If 30 ms pass before
    // the answer is read, the difference is 89970 ms, within the tolerance of 100 below.
    status["server_time"] = TimeStamp::FormatRoundTrip(TimeUtility::DeviceUtcNow() + seconds(90));
    RouteStatus(status);
    server->GetUserStatusRequest(nullptr);
    EXPECT_TRUE(server->TimeOffsetRefreshing());
    Settle();
    EXPECT_FALSE(server->TimeOffsetRefreshing());
    const auto offset = std::chrono::duration_cast<std::chrono::milliseconds>(server->Offset()).count();
    EXPECT_NEAR(static_cast<double>(offset), 90000.0, 100.0) << "a frame or two passed while it travelled";
    EXPECT_EQ(Server::SynchedTimeUtcNow(), TimeUtility::DeviceUtcNow() + server->Offset());
    EXPECT_EQ(TimeUtility::GetServerTime(), Server::SynchedTimeUtcNow()) << "installed as the server time";
    // Both clocks advance by the same ten seconds, so their difference must stay equal to the
    // offset.
    world->RunFor(10);
    EXPECT_EQ(Server::SynchedTimeUtcNow() - TimeUtility::DeviceUtcNow(), server->Offset())
        << "it keeps going";
}

TEST_F(ServerStatusTest, AnUnreadableServerTimeKeepsTheOffset) {
    BuildReady();
    auto status = StatusAnswer();
    status["server_time"] = TimeStamp::FormatRoundTrip(TimeUtility::DeviceUtcNow() + seconds(90));
    RouteStatus(status);
    RequestStatus();
    // A first answer sets an offset of about 90 seconds, so keeping it can be told apart from
    // falling back to zero.
    const auto offset = server->Offset();
    status["server_time"] = "not a time";
    RouteStatus(status);
    RequestStatus();
    EXPECT_EQ(server->Offset(), offset);
}

TEST_F(ServerStatusTest, TheVpnBanExpiryIsReadFromEachAnswer) {
    BuildReady();
    auto status = StatusAnswer();
    status["ban_status"] = "banned";
    status["vpn_ban_expires_at"] = "2026-03-01T13:00:00Z";
    RouteStatus(status);
    RequestStatus();
    ASSERT_TRUE(server->VpnBanExpiresAt().has_value());
    EXPECT_EQ(*server->VpnBanExpiresAt(), TimeStamp::ParseUtc("2026-03-01T13:00:00Z"));
    // An empty string counts as no expiry. The user is still banned, so the ban popup that the
    // expiry held back becomes due.
    status["vpn_ban_expires_at"] = "";
    RouteStatus(status);
    RequestStatus();
    EXPECT_FALSE(server->VpnBanExpiresAt().has_value()) << "the cache went with the answer";
    EXPECT_TRUE(server->ShouldShowBanPopup());
}

// Spies on what the status answer hands on, in order.
class RecordingGames : public LocalGamesSystem {
public:
    // Does not call the base class, so the check is counted without being carried out.
    void CheckAppsInstalled() override { ++checks; }
    int checks = 0;
};

TEST_F(ServerStatusTest, TheAnswerUpdatesTheStoredItemsAndTheSystemsAroundIt) {
    RecordingGames* games = nullptr;
    // The world owns the spy, so the pointer is valid only while this world exists.
    BuildReady([&](engine::World& w) { games = &w.CreateObject("games")->AddComponent<RecordingGames>(); });
    analytics->SetInstanceId("instance-1");
    analyticsSystem->Initialize();
    // The instance id arrives while frames run. It must be there before the request is sent for
    // the storage check below to hold.
    ASSERT_TRUE(RunUntil([&] { return analyticsSystem->AnalyticsInstanceId().has_value(); }));
    initialization->AppsFlyerId = "af-1";
    // Set to true first, so that the reset to false by the answer is visible.
    storage->storedCurrentLanguageUpdated.SetValue(true);
    config->SetFeatureSettingValues({{"server_data_speed", "2"}});
    config->server_data.value = "{}";

    auto status = StatusAnswer("user-9");
    status["currency"] = "EUR";
    status["payout_options"] = json::array({{{"id", 4}, {"brand_name", "PayPal"}}});
    status["settings_update_success"] = true;
    RouteStatus(status);
    RequestStatus();

    EXPECT_EQ(storage->storedAnalyticsInstanceId.Value(), "instance-1");
    EXPECT_EQ(storage->storedAppsFlyerId.Value(), "af-1");
    EXPECT_FALSE(storage->storedCurrentLanguageUpdated.Value());
    // The setting went in as `server_data_speed` and is stored as `speed`, without the
    // `server_data_` prefix.
    EXPECT_EQ(storage->storedFeatureSettings.Value().dict,
              (std::map<std::string, std::string>{{"speed", "2"}}));
    EXPECT_EQ(storage->storedServerDataV2.Value(), "{}");
    // The key comes from the environment data that the fixture's SetUp puts into the remote
    // config.
    EXPECT_EQ(storage->storedServerDataEnvironmentKey.Value(), "staging");
    EXPECT_EQ(ids->TrelvikUserIdText(), "user-9");
    EXPECT_EQ(cashout->Currency(), "EUR");
    ASSERT_EQ(cashout->PayoutOptions.count(4), 1u);
    EXPECT_EQ(games->checks, 1);
    ASSERT_TRUE(server->ResponseCheckStatus().has_value());
    EXPECT_EQ(server->ResponseCheckStatus()->trelvik_user_id, "user-9");
    EXPECT_EQ(CrashKey("net_expected"), "StatusData");
}

TEST_F(ServerStatusTest, WithoutSettingsUpdateSuccessTheSettingsAreNotStored) {
    BuildReady();
    // There is something to store, so the empty values below come from the absent
    // `settings_update_success`.
    config->server_data.value = "{}";
    RouteStatus(StatusAnswer());
    RequestStatus();
    EXPECT_EQ(storage->storedServerDataV2.Value(), "");
    EXPECT_EQ(storage->storedServerDataEnvironmentKey.Value(), "");
}

TEST_F(ServerStatusTest, AGdprRequestResetsTheConsentLast) {
    BuildReady();
    std::string userIdWhenReset;
    // The handler notes which user id was known when the consent changed. Declared after the
    // string it writes to, the subscription is released before that string is destroyed.
    auto listening =
        consent->OnConsentChanged.SubscribeScoped([&] { userIdWhenReset = ids->TrelvikUserIdText(); });
    for (const json& request : {json(true), json("true"), json("pending")}) {
        // The user decides again after each reset, so the next request counts.
        consent->SetConsentAccepted();
        // Cleared after the consent is accepted, so an id noted during that step or in an earlier
        // round cannot pass for this round's reset.
        userIdWhenReset.clear();
        auto status = StatusAnswer("user-3");
        status["gdpr_request"] = request;
        RouteStatus(status);
        RequestStatus();
        EXPECT_FALSE(consent->HasDecided()) << request.dump();
        EXPECT_EQ(userIdWhenReset, "user-3") << "the rest of the answer was applied first";
    }
    // False, an empty string and null are no request, so the consent given just before must
    // survive the answer.
    for (const json& none : {json(false), json(""), json(nullptr)}) {
        storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Accepted);
        auto status = StatusAnswer("user-3");
        status["gdpr_request"] = none;
        RouteStatus(status);
        RequestStatus();
        EXPECT_TRUE(consent->IsConsentGiven()) << none.dump();
    }
}

TEST_F(ServerStatusTest, APingRequiredAnswerSendsThePing) {
    BuildReady();
    http->On(engine::HttpMethod::Get, "https://ping.test/ping").Reply(204);
    auto status = StatusAnswer();
    status["ping_required"] = true;
    RouteStatus(status);
    RequestStatus();
    // The ping follows from the status answer and may still be pending when the status callback
    // has run.
    Settle();
    auto pings = RequestsTo("https://ping.test/ping");
    ASSERT_EQ(pings.size(), 1u);
    // Compares the whole header list, so an additional header would fail the test too. The value
    // is the key the fixture passes to SetPingSettings.
    EXPECT_EQ(pings[0].headers, (engine::HttpHeaders{{"Api-Key", std::string(64, 'a')}})) << "only the key";
    EXPECT_FALSE(server->IsPinging());
}

}  // namespace
}  // namespace trelvik::testing
