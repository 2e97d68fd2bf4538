// The development backend's task group and its two task routes.

#include <gtest/gtest.h>

#include <set>

#include "app/records/backend/BalanceData.h"
#include "app/records/backend/RecordJson.h"
#include "engine/assets/Assets.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

class DevBackendTasksTest : public DevBackendTest {
protected:
    // Reads the group through the balance route, as the app would see it. The checks are non-fatal
    // because Google Test's ASSERT macros cannot be used in a function that returns a value; a
    // missing group comes back as an empty one.
    trelvik::TaskGroup GroupOf(const std::string& userId) {
        const Reply reply = Post("/v1/user/balance", std::nullopt, Stamp(userId));
        EXPECT_EQ(reply.status, 200) << reply.body;
        const auto balance = json::parse(reply.plain).get<trelvik::BalanceData>();
        EXPECT_TRUE(balance.task_group);
        return balance.task_group.value_or(trelvik::TaskGroup{});
    }
};

TEST_F(DevBackendTasksTest, TheGroupHoldsALockedTaskAndGamesOfTheServedConfiguration) {
    const std::string userId = NewUser();
    const trelvik::TaskGroup group = GroupOf(userId);
    // Fatal because the third task is read by index next.
    ASSERT_EQ(group.tasks.size(), 3u);
    EXPECT_EQ(group.coins, 1000);
    const auto& locked = group.tasks[2];
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_EQ(trelvik::TimeStamp::ParseUtc(locked.unlocks_at), TestStart() + std::chrono::hours(24));
    EXPECT_GT(locked.target, 0) << "a locked task is never done at 0";

    // Every game a task names is one the app's served configuration lists.
    const engine::Assets assets;  // the app's assets next to the test program
    const auto served = json::parse(assets.LoadText("remote_config_served.json").value_or("{}"));
    std::set<std::string> games;
    for (const auto& app : served["gaming_apps_data"]["gameApps"]) games.insert(app["bundle_id"].get<std::string>());
    for (const auto& task : group.tasks) {
        // A task without a bundle id is not tied to a game and has nothing to look up.
        if (!task.bundle_id.empty()) {
            EXPECT_TRUE(games.count(task.bundle_id)) << task.bundle_id;
        }
    }
}

TEST_F(DevBackendTasksTest, TheMilestoneRouteMovesTasksAndPaysTheirCoinsAndTheBonusOnce) {
    const std::string userId = NewUser();
    const std::int32_t start = BalanceOf(userId);

    // "level_complete" is no collector milestone, yet the game reports it.
    Reply reply = Control("milestone", {{"user", userId}, {"milestone", "level_complete"}, {"count", 4}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.Json()["balance"], start) << "no coins for the milestone itself";
    EXPECT_EQ(reply.Json()["task_group"]["tasks"][1]["progress"], 4);
    EXPECT_EQ(reply.Json()["task_group"]["tasks"][2]["progress"], 0) << "a locked task does not count";

    // Four plus five would be nine, but progress stops at the target of 5 and the task pays its
    // 500 coins once.
    reply = Control("milestone", {{"user", userId}, {"milestone", "level_complete"}, {"count", 5}});
    EXPECT_EQ(reply.Json()["balance"], start + 500) << "the game task's coins once; its progress stops at the target";
    EXPECT_EQ(GroupOf(userId).tasks[1].progress, 5);

    // The last unlocked task: its coins and the bonus, the locked one not holding it back.
    reply = Control("milestone", {{"user", userId}, {"milestone", "ad_special_offer_watched"}, {"count", 3}});
    // The first task pays 300 and, as both unlocked tasks are now done, the group adds its bonus
    // of 1000. With the earlier 500 that makes 1800.
    EXPECT_EQ(reply.Json()["balance"], start + 500 + 300 + 1000);
    Control("milestone", {{"user", userId}, {"milestone", "ad_special_offer_watched"}});
    EXPECT_EQ(BalanceOf(userId), start + 1800) << "nothing twice";
    EXPECT_EQ(backend->User(userId)->moneySafe->task_group->tasks[1].progress, 3) << "money-safe missions move too";

    // The result tells whether the user is known, not whether a task moved: the group's
    // level_complete task is already at its target here.
    EXPECT_TRUE(backend->CountMilestone(userId, "level_complete", 2));
    EXPECT_FALSE(backend->CountMilestone("nobody", "level_complete"));
}

TEST_F(DevBackendTasksTest, TheTaskRoutesRefuseWhatTheyCannotUse) {
    const std::string userId = NewUser();
    struct Case {
        const char* route;
        json body;
        int status;
    };
    // The 400 rows have a missing milestone, a count outside the range (0 and 1001 are both
    // refused), a count given as text, or a malformed group. The 404 rows name an unknown user.
    const std::vector<Case> cases = {
        {"milestone", {{"user", userId}, {"count", 2}}, 400},
        {"milestone", {{"user", userId}, {"milestone", "level_complete"}, {"count", 0}}, 400},
        {"milestone", {{"user", userId}, {"milestone", "level_complete"}, {"count", 1001}}, 400},
        {"milestone", {{"user", userId}, {"milestone", "level_complete"}, {"count", "5"}}, 400},
        {"milestone", {{"user", "nobody"}, {"milestone", "level_complete"}}, 404},
        {"task_group", {{"user", userId}, {"task_group", {{"id", "g"}, {"tasks", "none"}}}}, 400},
        {"task_group", {{"user", userId}, {"task_group", {{"coins", 5}}}}, 400},
        {"task_group", {{"user", "nobody"}}, 404},
    };
    for (const auto& c : cases) {
        const Reply reply = Control(c.route, c.body);
        EXPECT_EQ(reply.status, c.status) << c.route << " " << c.body.dump() << "\n" << reply.body;
    }
    // Several refused calls named this user and level_complete; the count "5", had it been
    // converted, would have finished the task.
    EXPECT_EQ(GroupOf(userId).tasks[1].progress, 0) << "a refused call changes nothing";
}

TEST_F(DevBackendTasksTest, TheTaskGroupRouteReplacesTheGroupWithinThePeriod) {
    const std::string userId = NewUser();
    const trelvik::TaskGroup first = GroupOf(userId);
    ASSERT_TRUE(backend->CountMilestone(userId, "level_complete", 5));
    ASSERT_TRUE(backend->CountMilestone(userId, "ad_special_offer_watched", 3));
    // Taken after both unlocked tasks and the bonus have been paid, so the sums below count only
    // what the later groups add.
    const std::int32_t paid = BalanceOf(userId);

    // The catalogue's group under a new id: fresh tasks, a bonus payable again.
    Reply reply = Control("task_group", {{"user", userId}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const trelvik::TaskGroup second = GroupOf(userId);
    EXPECT_NE(second.id, first.id);
    EXPECT_NE(second.tasks[0].id, first.tasks[0].id);
    EXPECT_EQ(second.tasks[0].progress, 0);
    EXPECT_EQ(backend->User(userId)->activePeriod, 1) << "no new period";
    EXPECT_EQ(BalanceOf(userId), paid) << "nothing credited for the change";
    ASSERT_TRUE(backend->CountMilestone(userId, "level_complete", 5));
    ASSERT_TRUE(backend->CountMilestone(userId, "ad_special_offer_watched", 3));
    // The same 500, 300 and 1000 as for the first group: payment is tied to the group and its
    // tasks, not to the milestone names.
    EXPECT_EQ(BalanceOf(userId), paid + 1800);

    // A group given as it is.
    trelvik::TaskGroup given;
    given.id = "given-group";
    given.coins = 50;
    trelvik::TaskData task;
    task.id = "given-task";
    task.milestone = "level_complete";
    task.target = 1;
    task.coins = 20;
    given.tasks = {task};
    reply = Control("task_group", {{"user", userId}, {"task_group", trelvik::record_json::WriteValue(given)}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    // Compares the whole record, so the id, the coins and the task must come through the route
    // unchanged.
    EXPECT_EQ(GroupOf(userId), given);
    ASSERT_TRUE(backend->CountMilestone(userId, "level_complete"));
    // One milestone completes the only task, so its 20 coins and the group's bonus of 50 are paid
    // together.
    EXPECT_EQ(BalanceOf(userId), paid + 1800 + 20 + 50);
    EXPECT_EQ(backend->ReplaceTaskGroup("nobody"), std::nullopt);
}

}  // namespace
}  // namespace devbackendtest
