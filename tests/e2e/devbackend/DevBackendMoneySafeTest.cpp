// The development backend's money safe: its missions name served games, the
// control route sets a user's safe (or switches it off), and an open checks
// the unlock time it is given.

#include <gtest/gtest.h>

#include <set>

#include "app/records/backend/BalanceData.h"
#include "app/records/backend/RecordJson.h"
#include "engine/assets/Assets.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

class DevBackendMoneySafeTest : public DevBackendTest {
protected:
    // Reads the answer into the app's own record type, so the tests see the safe as the app would,
    // not as the backend stores it.
    trelvik::BalanceData BalanceAnswer(const std::string& userId) {
        const Reply reply = Post("/v1/user/balance", std::nullopt, Stamp(userId));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.plain).get<trelvik::BalanceData>();
    }
    // The status is not checked here, because callers look at the error the answer carries.
    json Open(const std::string& userId) {
        return Post("/v1/money_safe/open", json{{"trelvik_user_id", userId}}, Stamp(userId)).Json();
    }
};

TEST_F(DevBackendMoneySafeTest, TheMissionGamesAreOnesTheServedConfigurationLists) {
    const std::string userId = NewUser();
    const auto safe = BalanceAnswer(userId).money_safe;
    ASSERT_TRUE(safe && safe->task_group);
    const engine::Assets assets;
    // If the asset can't be loaded, the empty object gives no games and the set stays empty, so
    // every mission that names a game fails below and the test can't pass by accident.
    const auto served = json::parse(assets.LoadText("remote_config_served.json").value_or("{}"));
    std::set<std::string> games;
    for (const auto& app : served["gaming_apps_data"]["gameApps"]) games.insert(app["bundle_id"].get<std::string>());
    int named = 0;
    for (const auto& mission : safe->task_group->tasks) {
        // Missions without a game have nothing to look up. Counting the others makes sure the loop
        // really compared at least one.
        if (mission.bundle_id.empty()) continue;
        ++named;
        EXPECT_TRUE(games.count(mission.bundle_id)) << mission.bundle_id;
    }
    EXPECT_GT(named, 0);
}

TEST_F(DevBackendMoneySafeTest, TheControlRouteSetsTheSafeOrSwitchesItOff) {
    const std::string userId = NewUser();
    const json given = {{"id", 9},
                        {"current_keys", 2},
                        {"keys_to_open", 5},
                        {"unlocks_at", "garbage"},
                        {"task_group", {{"id", 90}, {"tasks", json::array({{{"id", 91}, {"target", 1}}})}}}};
    Reply reply = Control("money_safe", {{"user", userId}, {"money_safe", given}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.Json()["money_safe"]["id"], 9);
    auto safe = BalanceAnswer(userId).money_safe;
    ASSERT_TRUE(safe);
    EXPECT_EQ(safe->unlocks_at, "garbage") << "an unlock time it cannot read travels as it is";
    EXPECT_EQ(safe->task_group->tasks.at(0).id, 91);
    EXPECT_EQ(Open(userId)["error"], "locked") << "and keeps the safe shut";

    // Null is a value here and switches the safe off; leaving the member out is an error, as the
    // refusal test shows.
    reply = Control("money_safe", {{"user", userId}, {"money_safe", nullptr}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_TRUE(reply.Json()["money_safe"].is_null());
    const Reply balance = Post("/v1/user/balance", std::nullopt, Stamp(userId));
    // Takes a missing member and a null one alike, since either tells the app that there is no
    // safe.
    EXPECT_TRUE(json::parse(balance.plain).value("money_safe", json()).is_null()) << balance.plain;
    // The error moves from locked to not_found: a safe that is switched off is gone, not merely
    // shut.
    EXPECT_EQ(Open(userId)["error"], "not_found");
    EXPECT_FALSE(backend->User(userId)->moneySafe);
}

TEST_F(DevBackendMoneySafeTest, TheControlRouteRefusesWhatItCannotUse) {
    const std::string userId = NewUser();
    struct Row {
        const char* name;
        json body;
        int status;
        const char* detail;
    };
    // The detail is the path of the member at fault, down to the field inside the safe. An empty
    // one means that only the status is checked.
    const std::vector<Row> rows = {
        {"no safe given", {{"user", userId}}, 400, "money_safe"},
        {"a key count as text", {{"user", userId}, {"money_safe", {{"current_keys", "two"}}}}, 400,
         "money_safe.current_keys"},
        {"an unknown user", {{"user", "nobody"}, {"money_safe", nullptr}}, 404, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Reply reply = Control("money_safe", row.body);
        EXPECT_EQ(reply.status, row.status) << reply.body;
        // Tests the first character, which is the terminating zero when the row gives no detail.
        if (*row.detail) {
            EXPECT_NE(reply.Json()["detail"].get<std::string>().find(row.detail), std::string::npos);
        }
    }
    // Two of the rows name this user, and one of them holds a safe with a bad field. Had either
    // been applied in part or read as null, the safe could be gone by now.
    EXPECT_TRUE(backend->User(userId)->moneySafe) << "the user's safe is untouched";
}

}  // namespace
}  // namespace devbackendtest
