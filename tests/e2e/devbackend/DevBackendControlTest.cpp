#include "app/records/backend/WebCallsClasses.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

TEST_F(DevBackendTest, TheCreditRouteAddsCoinsTheNextBalanceShows) {
    const std::string userId = NewUser();
    const Reply credited = Control("credit", json{{"user", userId}, {"coins", 1234}});
    EXPECT_EQ(credited.status, 200);
    EXPECT_FALSE(credited.sealed) << "control routes are plain JSON";
    EXPECT_EQ(credited.Json()["balance"], 1234);
    const auto balance =
        trelvik::ParseRecord<trelvik::BalanceData>(Post("/v1/user/balance", std::nullopt, Stamp(userId)).plain);
    EXPECT_EQ(balance.balance, 1234);

    EXPECT_EQ(Control("credit", json{{"user", "nobody"}, {"coins", 5}}).status, 404);
    EXPECT_EQ(Control("credit", json{{"user", userId}, {"coins", "5"}}).status, 400);
    EXPECT_EQ(Read(client->Post("/__dev/credit", "not json", "application/json"), "").status, 400);
}

TEST_F(DevBackendTest, TheSettleRouteEndsAPendingPayout) {
    auto options = Options();
    options.economy.coinGoalEnabled = false;
    StartBackend(options);
    const std::string userId = NewUser();
    backend->CreditCoins(userId, 200000);
    SignInWithPaypal(userId);
    PassFaceCheck(userId);
    const json created = Post("/v1/user/payouts/create",
                              json{{"cashout_id", 1},
                                   {"payout_option_id", 1},
                                   {"email", kPaypalEmail},
                                   {"full_name", "A"},
                                   {"full_address", "B"}},
                              Stamp(userId))
                             .Json();
    const auto id = created["payout"]["id"].get<int>();
    const Reply settled = Control("payout_settle", json{{"id", id}});
    EXPECT_EQ(settled.status, 200);
    EXPECT_EQ(settled.Json()["payout"]["status"], "success") << "success unless told otherwise";
    EXPECT_EQ(Control("payout_settle", json{{"id", id}, {"status", "failed"}, {"error", "paypal_denied"}})
                  .Json()["payout"]["error"],
              "paypal_denied");
    EXPECT_EQ(BalanceOf(userId), 200000) << "the failed payout's coins came back";
    EXPECT_EQ(Control("payout_settle", json{{"id", 99999}}).status, 404);
    EXPECT_EQ(Control("payout_settle", json{{"id", id}, {"status", ""}}).status, 400);
}

TEST_F(DevBackendTest, TheClockRouteMovesTheBackendsTimeRulesOn) {
    backend->SetScenario(devbackend::Scenario::VpnBan);
    const std::string userId = NewUser();
    const auto banStatus = [&] {
        return trelvik::ParseRecord<trelvik::StatusData>(
                   Post("/v1/user/check_status", json::object(), Stamp(userId)).plain)
            .ban_status;
    };
    EXPECT_EQ(banStatus(), "banned");
    ASSERT_EQ(Control("clock", json{{"advance", 3500}}).status, 200);
    EXPECT_EQ(banStatus(), "banned") << "the VPN ban lasts an hour from its first answer, not from each";
    ASSERT_EQ(Control("clock", json{{"advance", 101}}).status, 200);
    EXPECT_EQ(banStatus(), "not_banned");

    for (const json& bad : {json{{"advance", -1}}, json{{"advance", "60"}}, json::object(), json{{"advance", 1e12}}})
        EXPECT_EQ(Control("clock", bad).status, 400) << bad.dump();
}

TEST_F(DevBackendTest, TheFailNextRouteFailsOnlyTheNextRequestsToItsPath) {
    const std::string userId = NewUser();
    ASSERT_EQ(Control("fail_next", json{{"path", "/user/balance"}, {"status", 500}, {"count", 2}}).status, 200);
    EXPECT_EQ(Post("/v1/user/payouts", std::nullopt, Stamp(userId)).status, 200) << "another path";
    EXPECT_EQ(Post("/v1/user/balance", std::nullopt, Stamp(userId)).status, 500);
    EXPECT_EQ(Post("/v1/user/balance", std::nullopt, Stamp(userId)).status, 500);
    EXPECT_EQ(Post("/v1/user/balance", std::nullopt, Stamp(userId)).status, 200);

    // A forced answer body is sealed like a real one: the provider failure of a payout.
    ASSERT_EQ(Control("fail_next", json{{"path", "/v1/user/payouts/create"}, {"answer", {{"error", "api_error"}}}})
                  .status,
              200);
    const Reply failed = Post("/v1/user/payouts/create", json{{"cashout_id", 1}}, Stamp(userId));
    EXPECT_EQ(failed.status, 200);
    EXPECT_TRUE(failed.sealed);
    EXPECT_EQ(failed.Json(), json({{"error", "api_error"}}));

    // An app-rating answer with one part missing, plain.
    ASSERT_EQ(Control("fail_next", json{{"path", "/app_rating"}, {"answer", {{"google_play", {{"rating", 4.0}}}}}})
                  .status,
              200);
    const Reply partial = Get("/v1/app_rating?app=trelvik");
    EXPECT_FALSE(partial.Json().contains("trustpilot"));

    ASSERT_EQ(Control("fail_next", json{{"path", "/user/push_token"}, {"drop", true}}).status, 200);
    EXPECT_EQ(Post("/v1/user/push_token", json{{"token", "t"}}, Stamp(userId)).status, 0) << "no complete answer";
    EXPECT_EQ(Post("/v1/user/push_token", json{{"token", "t"}}, Stamp(userId)).status, 200);

    for (const json& bad : {json{{"status", 500}}, json{{"path", "/user/balance"}}, json{{"path", "x"}, {"status", 500}},
                            json{{"path", "/user/balance"}, {"status", 99}},
                            json{{"path", "/user/balance"}, {"delay", -1}}}) {
        EXPECT_EQ(Control("fail_next", bad).status, 400) << bad.dump();
    }
}

TEST_F(DevBackendTest, TheScenarioRouteSwitchesEveryoneOrOneUser) {
    const std::string userId = NewUser("idfv-1");
    const std::string other = NewUser("idfv-2");
    EXPECT_EQ(Control("scenario", json{{"name", "restricted"}, {"user", userId}}).status, 200);
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(userId)).Json()["ban_status"], "restricted");
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(other)).Json()["ban_status"], "not_banned");

    EXPECT_EQ(Control("scenario", json{{"name", "banned"}}).Json()["scenario"], "banned");
    EXPECT_EQ(backend->GetScenario(), devbackend::Scenario::Banned);
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(other)).Json()["ban_status"], "banned");
    EXPECT_EQ(Control("scenario", json{{"name", nullptr}, {"user", userId}}).status, 200);
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), Stamp(userId)).Json()["ban_status"], "banned");

    const Reply unknown = Control("scenario", json{{"name", "chaos"}});
    EXPECT_EQ(unknown.status, 400);
    EXPECT_NE(unknown.Json()["scenarios"].get<std::string>().find("server-error"), std::string::npos);
    EXPECT_EQ(Control("scenario", json{{"name", "normal"}, {"user", "nobody"}}).status, 404);
}

TEST_F(DevBackendTest, TheNewPeriodAndStateRoutes) {
    const std::string userId = NewUser();
    EXPECT_EQ(Control("new_period", json{{"user", userId}}).Json()["active_period"], 2);
    EXPECT_EQ(Control("new_period", json{{"user", "nobody"}}).status, 404);
    const Reply state = Read(client->Get("/__dev/state"), "");
    ASSERT_EQ(state.status, 200);
    EXPECT_EQ(state.Json()["scenario"], "normal");
    ASSERT_EQ(state.Json()["users"].size(), 1u);
    EXPECT_EQ(state.Json()["users"][0]["id"], userId);
    EXPECT_EQ(state.Json()["users"][0]["active_period"], 2);
    EXPECT_EQ(Control("nothing_here", json::object()).status, 404);
}

}  // namespace
}  // namespace devbackendtest
