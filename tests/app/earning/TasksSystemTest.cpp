// The tasks system against its viewed copy: what a balance answer queues,
// flags and reserves, what it stores, and the task analytics.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceService.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/records/backend/BalanceData.h"
#include "app/records/backend/RecordJson.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace trelvik {
namespace {

namespace fs = std::filesystem;

// The default of 10 coins lets tests that do not care about amounts still see a reservation. The
// fixed milestone is what the analytics test expects back as action_id.
TaskData Task(std::string id, int progress, int target, int coins = 10, std::string unlocksAt = "") {
    TaskData task;
    task.id = std::move(id);
    task.milestone = "level_complete";
    task.progress = progress;
    task.target = target;
    task.coins = coins;
    task.unlocks_at = std::move(unlocksAt);
    return task;
}

// Without a coins argument the group has a bonus of 0, so the reserved amount comes from its tasks
// alone.
TaskGroup Group(std::string id, std::vector<TaskData> tasks, int coins = 0) {
    TaskGroup group;
    group.id = std::move(id);
    group.tasks = std::move(tasks);
    group.coins = coins;
    return group;
}

BalanceData Answer(std::optional<TaskGroup> group) {
    BalanceData answer;
    answer.task_group = std::move(group);
    return answer;
}

// One launch of the app over a data folder: storage, balance, analytics and
// the tasks system, the viewed copy given beforehand as it would be stored.
struct Launch {
    // Two launches over the same folder share the stored preferences, which is how the tests play
    // a relaunch. With initialize false the caller can still change the stored values and must
    // then call Initialize itself.
    explicit Launch(const fs::path& dir, const std::optional<TaskGroup>& viewed = std::nullopt,
                    bool initialize = true)
        : world(Options(dir)) {
        storage = &world.CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        storage->Initialize();
        world.CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
        balance = &world.CreateObject("BalanceService")->AddComponent<BalanceService>();
        tasks = &world.CreateObject("TasksSystem")->AddComponent<TasksSystem>();
        // Written before Initialize, which is where the stored copy is loaded.
        if (viewed) world.Prefs().SetString(TasksSystem::kStoredTasksDataId, record_json::WriteValue(*viewed).dump());
        if (initialize) tasks->Initialize();
        balance->SetTotal(10000);
    }
    static engine::WorldOptions Options(const fs::path& dir) {
        engine::WorldOptions options;
        options.dataDir = dir;
        return options;
    }
    // A balance answer as the backend client hands it out.
    void Apply(const std::optional<TaskGroup>& group) {
        // Coins are reserved before the data is set, and each call gets its own answer. Tests that
        // need only one half call it directly.
        tasks->ReservePendingTaskCoins(Answer(group));
        tasks->SetData(Answer(group));
    }
    bool Interacted() const { return storage->storedTasksInteractedLastSession.Value(); }

    // Owns the components that the raw pointers below refer to, so those are valid only as long as
    // the Launch.
    engine::World world;
    StorageSystem* storage = nullptr;
    BalanceService* balance = nullptr;
    TasksSystem* tasks = nullptr;
};

class TasksSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running in parallel out of each other's
        // folders. A folder left by an earlier run with the same name is removed before use.
        dir = fs::temp_directory_path() / ("trelvik-tasks-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        kits::Registry::CrashReports.Install(crash);
        // The animation flag is static and outlives a test. If it were left raised, the next
        // test's answers would be handled as if a run were using the lists, so it is lowered both
        // before and after.
        TasksAnimationsMessage::EndAnimation();
    }
    void TearDown() override {
        TasksAnimationsMessage::EndAnimation();
        kits::Registry::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::shared_ptr<kits::SimulatedCrashReportKit> crash = std::make_shared<kits::SimulatedCrashReportKit>();
};

TEST_F(TasksSystemTest, EachTaskIsComparedWithItsViewedCopy) {
    // queued also decides the expected reservation, and completed also decides the stored
    // interaction flag, so each row covers six checks with four booleans.
    struct Row {
        const char* name;
        std::optional<TaskData> seen;  // none: the viewed copy lacks the task
        bool viewedCopy;               // false: there is no viewed copy at all
        TaskData now;
        bool queued, partial, progress, completed;
    };
    // Done means progress equal to the target, not at least the target: 4 of 3 is not queued,
    // while 0 of 0 is. That last row also shows that being queued and raising the completed flag
    // are separate decisions. Progress is flagged only where the viewed copy holds the task to
    // compare with.
    const std::vector<Row> rows = {
        {"progress short of the target", Task("t", 0, 3), true, Task("t", 2, 3), false, true, true, false},
        {"just done", Task("t", 2, 3), true, Task("t", 3, 3), true, true, true, true},
        {"done before and now", Task("t", 3, 3), true, Task("t", 3, 3), false, false, false, false},
        {"done with no viewed copy", std::nullopt, false, Task("t", 3, 3), true, true, false, true},
        {"a task new to the viewed copy", std::nullopt, true, Task("t", 1, 3), false, true, false, false},
        {"progress above the target is not done", Task("t", 2, 3), true, Task("t", 4, 3), false, true, true, false},
        {"a target of 0 is done at once", std::nullopt, false, Task("t", 0, 0), true, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir);
        std::optional<TaskGroup> viewed;
        // Three cases come out of this: no viewed copy, a copy of the same group without the task,
        // and a copy with it. The id matches the answer's, so the new-group path is not taken.
        if (row.viewedCopy) viewed = Group("g", row.seen ? std::vector{*row.seen} : std::vector<TaskData>{});
        Launch app(dir, viewed);
        app.Apply(Group("g", {row.now}));
        EXPECT_EQ(app.tasks->IsTaskInUnanimatedData(row.now), row.queued);
        EXPECT_EQ(app.tasks->IsPartialProgressAnimationPending(), row.partial);
        EXPECT_EQ(app.tasks->HasMadeProgressThisSession(), row.progress);
        EXPECT_EQ(app.tasks->HasCompletedTaskThisSession(), row.completed);
        EXPECT_EQ(app.Interacted(), row.completed);
        EXPECT_EQ(app.balance->Reserved(), row.queued ? row.now.coins : 0) << "queued and reserved alike";
        EXPECT_TRUE(app.tasks->IsInitialized());
    }

    // A task already animated in this cycle is not queued again.
    fs::remove_all(dir);
    Launch app(dir, Group("g", {Task("t", 2, 3)}));
    app.Apply(Group("g", {Task("t", 3, 3)}));
    app.tasks->MarkTaskAsAnimatedImmediately("t");
    app.tasks->FinishPartialProgressAnimations();
    // The viewed copy was not stored in between and still says 2 of 3, so the task differs from it
    // again and the partial flag goes back up. Only the animated list keeps the task from being
    // queued a second time.
    app.Apply(Group("g", {Task("t", 3, 3)}));
    EXPECT_TRUE(app.tasks->GetUnanimatedData().empty());
    EXPECT_EQ(app.tasks->AnimatedData().size(), 1u);
    EXPECT_TRUE(app.tasks->IsPartialProgressAnimationPending());
}

TEST_F(TasksSystemTest, TheSummaryFlagsFollowTheDoneTasks) {
    // All unlocked tasks done: the summary and the bonus are pending; a locked task does not count.
    Launch app(dir, Group("g", {Task("a", 0, 1), Task("b", 0, 1), Task("c", 0, 5, 10, "2030-01-01T00:00:00Z")}));
    // One of the two unlocked tasks is done, which is enough for the summary but not for the
    // bonus. The next answer finishes b and makes it 2 of 2, with c left out of both counts.
    app.Apply(Group("g", {Task("a", 1, 1), Task("b", 0, 1), Task("c", 0, 5, 10, "2030-01-01T00:00:00Z")}));
    EXPECT_TRUE(app.tasks->IsFullProgressAnimationPending());
    EXPECT_FALSE(app.tasks->IsMainRewardAnimationPending());
    app.Apply(Group("g", {Task("a", 1, 1), Task("b", 1, 1), Task("c", 0, 5, 10, "2030-01-01T00:00:00Z")}));
    EXPECT_TRUE(app.tasks->IsMainRewardAnimationPending());
    EXPECT_EQ(app.tasks->DoneCount(), 2);
    EXPECT_EQ(app.tasks->UnlockedCount(), 2);

    // While the animation runs with its lists in use, an answer that queues nothing leaves the flags alone.
    app.tasks->MarkTaskAsAnimatedImmediately("a");
    app.tasks->FinishPartialProgressAnimations();
    // Cleared as a run would do it, so that the next answers show whether the flag is recomputed.
    // The answer itself stays the same; only the animation state changes between the two.
    app.tasks->ClearMainRewardAnimationPending();
    TasksAnimationsMessage::BeginAnimation();
    app.Apply(Group("g", {Task("a", 1, 1), Task("b", 1, 1), Task("c", 0, 5, 10, "2030-01-01T00:00:00Z")}));
    EXPECT_FALSE(app.tasks->IsMainRewardAnimationPending()) << "left as the animation set it";
    TasksAnimationsMessage::EndAnimation();
    app.Apply(Group("g", {Task("a", 1, 1), Task("b", 1, 1), Task("c", 0, 5, 10, "2030-01-01T00:00:00Z")}));
    EXPECT_TRUE(app.tasks->IsMainRewardAnimationPending()) << "recomputed once it has ended";

    // A new group id starts afresh: lists emptied, counter 0, flags cleared.
    app.tasks->FinishSingleProgressAnim();
    // x stands at 1 of 3, so nothing in the new group is done and any list entry or raised flag
    // would have to come from the old one.
    app.Apply(Group("g2", {Task("x", 1, 3)}));
    EXPECT_TRUE(app.tasks->GetUnanimatedData().empty());
    EXPECT_TRUE(app.tasks->AnimatedData().empty());
    EXPECT_EQ(app.tasks->PrevCompleteCount(), 0);
    EXPECT_FALSE(app.tasks->IsFullProgressAnimationPending());
    EXPECT_FALSE(app.tasks->IsMainRewardAnimationPending());

    // No unlocked task: the bonus is never pending.
    fs::remove_all(dir);
    Launch locked(dir);
    // The locked task is 0 of 0 and there are no unlocked ones, so comparing the counts alone
    // would find 0 done of 0 and call the group complete. The 500 must not be reserved in that
    // case.
    locked.Apply(Group("g", {Task("l", 0, 0, 10, "2030-01-01T00:00:00Z")}, 500));
    EXPECT_EQ(locked.tasks->UnlockedCount(), 0);
    EXPECT_FALSE(locked.tasks->IsMainRewardAnimationPending());
    EXPECT_FALSE(locked.tasks->IsGoalBonusReserved());
}

TEST_F(TasksSystemTest, AnAnswerRaisesItsEventsAndOneWithoutAGroupChangesNothing) {
    Launch app(dir, Group("g", {Task("a", 0, 1)}));
    int changed = 0, pending = 0, reserved = 0;
    // The handles are locals declared after the counters and the app, so they are destroyed first
    // and no callback can reach a counter that is gone.
    auto a = app.tasks->OnDataChanged.SubscribeScoped([&] { ++changed; });
    auto b = app.tasks->OnAnimationsPending.SubscribeScoped([&] { ++pending; });
    auto c = app.balance->OnReservedChanged.SubscribeScoped([&](int) { ++reserved; });

    app.Apply(std::nullopt);
    EXPECT_EQ(changed + pending + reserved, 0);
    // Task a is done here, so the missing id alone keeps it from being reserved. The system also
    // stays uninitialized until a usable group arrives.
    app.Apply(Group("", {Task("a", 1, 1)}));
    EXPECT_EQ(changed + pending + reserved, 0) << "a group without an id is neither reserved nor processed";
    EXPECT_FALSE(app.tasks->IsInitialized());

    app.Apply(Group("g", {Task("a", 1, 1)}));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(pending, 1);
    app.tasks->StoreViewedData();
    // Storing the viewed copy raises the data event too. From then on the copy equals the answer,
    // which is why the last Apply does not announce animations again.
    EXPECT_EQ(changed, 2);
    app.Apply(Group("g", {Task("a", 1, 1)}));
    EXPECT_EQ(pending, 1) << "nothing left to animate";
}

TEST_F(TasksSystemTest, TaskCoinsAreReservedOncePerTaskAndTheBonusOncePerGroup) {
    const std::string later = "2030-01-01T00:00:00Z";
    // A and B bring 100 and 50 and the bonus 200; C is locked, so a and b alone decide when the
    // bonus is due.
    auto g1 = [&](int a, int b) {
        return Group("g1", {Task("A", a, 1, 100), Task("B", b, 1, 50), Task("C", 0, 1, 30, later)}, 200);
    };
    Launch app(dir, g1(0, 0));
    struct Step {
        const char* name;
        std::optional<TaskGroup> group;
        // For g1 this is the change the step makes to the balance's reservation; for g2 it is the
        // whole amount afterwards.
        int reservedNow;
        // Running sum of the task coins held by the tasks system, without the bonus, which is
        // tracked apart.
        int ledger;
        bool bonus;
    };
    // In the third step B's 50 and the bonus of 200 are added, so the balance moves by 250 while
    // the task sum goes from 100 to 150. Repeating an answer adds 0. In g2 Y is open, so its bonus
    // of 40 is not due.
    const std::vector<Step> steps = {
        {"A done", g1(1, 0), 100, 100, false},
        {"the same again", g1(1, 0), 0, 100, false},
        {"A and B done: every unlocked task", g1(1, 1), 250, 150, true},
        {"the same again", g1(1, 1), 0, 150, true},
        {"no task group", std::nullopt, 0, 150, true},
        {"a new group with X done", Group("g2", {Task("X", 1, 1, 70), Task("Y", 0, 1, 5)}, 40), 70, 70, false},
    };
    int events = 0;
    auto counted = app.balance->OnReservedChanged.SubscribeScoped([&](int) { ++events; });
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = app.balance->Reserved();
        const int eventsBefore = events;
        app.Apply(step.group);
        if (step.group && step.group->id == "g2") {
            // Before this step 150 in tasks and 200 in bonus were reserved. The change would be 70
            // - 350 = -280, so the amount itself is compared.
            EXPECT_EQ(app.balance->Reserved(), step.reservedNow) << "g1's 350 given back first";
        } else {
            EXPECT_EQ(app.balance->Reserved() - before, step.reservedNow);
        }
        EXPECT_EQ(app.tasks->ReservedTaskCoins(), step.ledger);
        EXPECT_EQ(app.tasks->IsGoalBonusReserved(), step.bonus);
        if (!step.group) {
            EXPECT_EQ(events, eventsBefore) << "no event";
        }
    }

    // The run takes each reservation once; storing gives back the rest.
    EXPECT_EQ(app.tasks->TakeReservation("X"), 70);
    EXPECT_EQ(app.tasks->TakeReservation("X"), 0);
    EXPECT_EQ(app.tasks->ReservedTaskCoins(), 0);
    app.balance->ReleaseCoins(70);  // as the queue does when the coins land
    // X is still done in this answer but was already taken, so only Y's 5 and the bonus of 40 are
    // reserved. Counting X again would give 115.
    app.Apply(Group("g2", {Task("X", 1, 1, 70), Task("Y", 1, 1, 5)}, 40));
    EXPECT_EQ(app.balance->Reserved(), 45) << "Y and the bonus";
    EXPECT_EQ(app.tasks->TakeBonusReservation(), 40);
    EXPECT_EQ(app.tasks->TakeBonusReservation(), 0);
    // Only what nobody took is given back here, so the amount goes from 45 to 40. The taken bonus
    // stays reserved in the balance although the tasks system now reports 0 for it.
    app.tasks->StoreViewedData();
    EXPECT_EQ(app.balance->Reserved(), 40) << "Y's 5 given back unflown; the bonus is the queue's now";
    EXPECT_EQ(app.tasks->ReservedBonusCoins(), 0);
}

TEST_F(TasksSystemTest, WithAllDoneAndNothingNewTheBonusIsDueOnlyWhenTheViewedCopyHeldFewerDone) {
    struct Row {
        const char* name;
        TaskGroup viewed;
        bool due;
    };
    // Both rows end in this same answer, so the difference between them comes from the viewed copy
    // alone.
    const TaskGroup now = Group("g", {Task("a", 1, 1, 10), Task("b", 1, 1, 20)}, 300);
    const std::vector<Row> rows = {
        {"the viewed copy had both done", Group("g", {Task("a", 1, 1, 10), Task("b", 1, 1, 20)}, 300), false},
        // b was done before, a's coins were already flown: only the bonus is due.
        {"the viewed copy had one done", Group("g", {Task("a", 0, 1, 10), Task("b", 1, 1, 20)}, 300), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir);
        Launch app(dir, row.viewed);
        // Sets the current group without reserving, so the amount checked below comes from the
        // single reserve call.
        app.tasks->SetData(Answer(row.viewed));
        // a was animated in this cycle before the answer that shows it done.
        TaskData a = Task("a", 1, 1, 10);
        // With a on the animated list its 10 coins are not reserved again, and b was done in both
        // viewed copies. The second row therefore expects 300 and not 310.
        app.tasks->MarkDataAsAnimated(&a);
        app.tasks->ReservePendingTaskCoins(Answer(now));
        EXPECT_EQ(app.tasks->IsGoalBonusReserved(), row.due);
        EXPECT_EQ(app.balance->Reserved(), row.due ? 300 : 0);
    }
}

TEST_F(TasksSystemTest, TheViewedCopyAndTheDisplayedGroupSurviveARelaunch) {
    // Two of the three tasks are done, and that is the count the next launch must restore from the
    // viewed copy; b at 1 of 2 does not count.
    const TaskGroup group = Group("g", {Task("a", 1, 1), Task("b", 1, 2), Task("c", 1, 1)});
    {
        // The inner scope ends the first launch before the second opens the same folder, so the
        // second sees only what was stored.
        Launch app(dir);
        app.Apply(group);
        app.tasks->MarkGroupAsDisplayed();
        app.tasks->StoreViewedData();
        EXPECT_EQ(app.world.Prefs().GetString("storedLastDisplayedTaskGroup"), "\"g\"") << "a JSON string";
        const auto stored = nlohmann::json::parse(app.world.Prefs().GetString("storedTasksData"));
        EXPECT_EQ(stored["id"], "g");
    }
    Launch again(dir);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(again.tasks->ViewedCopy());
    EXPECT_EQ(*again.tasks->ViewedCopy(), group);
    EXPECT_EQ(again.tasks->PrevCompleteCount(), 2);
    again.Apply(group);
    EXPECT_TRUE(again.tasks->GetUnanimatedData().empty()) << "nothing to animate again";
    EXPECT_EQ(again.balance->Reserved(), 0);
    EXPECT_TRUE(again.tasks->IsGroupDisplayed());
    // Another id is enough to make the group count as not displayed, even with no tasks in it.
    again.Apply(Group("h", {}));
    EXPECT_FALSE(again.tasks->IsGroupDisplayed());
    std::optional<TaskData> old;
    // The viewed copy does hold a task "a", but in group g. Old data is handed out only while the
    // ids match; otherwise h would be compared with progress from g.
    EXPECT_FALSE(again.tasks->TryGetOldTaskData("a", old)) << "the viewed copy is of another group";
}

TEST_F(TasksSystemTest, AnUnreadableStoredValueTakesItsDefaultAndIsReportedByItsId) {
    // Three ways to be unreadable: valid JSON with tasks of the wrong type, text that is not JSON,
    // and a bare word where a quoted JSON string is stored.
    const std::vector<std::pair<std::string, std::string>> corrupt = {
        {"storedTasksData", R"({"id": "g", "tasks": "secret-looking text"})"},
        {"storedTasksData", "{not json"},
        {"storedLastDisplayedTaskGroup", "g-plain-text"},
    };
    for (const auto& [key, text] : corrupt) {
        SCOPED_TRACE(key + " = " + text);
        fs::remove_all(dir);
        // The kit is shared by all rounds of the loop, so earlier reports are dropped before the
        // count of one is checked.
        crash->Clear();
        Launch app(dir, std::nullopt, false);
        // A good value goes in first and one key is then overwritten. In the first two rounds this
        // item must still load; in the third it is the broken one itself.
        app.world.Prefs().SetString("storedLastDisplayedTaskGroup", "\"g\"");
        app.world.Prefs().SetString(key, text);
        app.tasks->Initialize();
        ASSERT_EQ(crash->Exceptions().size(), 1u);
        EXPECT_NE(crash->Exceptions()[0].message.find(key), std::string::npos);
        // The stored text must not reach the crash report, so the key is the only clue to which
        // item failed.
        EXPECT_EQ(crash->Exceptions()[0].message.find(text), std::string::npos) << "never the stored text";
        EXPECT_EQ(crash->Exceptions()[0].message.find("secret-looking"), std::string::npos);

        // Initialize went on: the other item loaded, and every done task is animated once.
        app.Apply(Group("g", {Task("a", 1, 1)}));
        EXPECT_EQ(app.tasks->IsGroupDisplayed(), key != "storedLastDisplayedTaskGroup");
        if (key == "storedTasksData") {
            EXPECT_FALSE(app.tasks->ViewedCopy());
            // With no viewed copy left, the done task counts as new and is queued, as on a first
            // launch.
            EXPECT_EQ(app.tasks->GetUnanimatedData().size(), 1u);
            app.tasks->StoreViewedData();
            EXPECT_EQ(nlohmann::json::parse(app.world.Prefs().GetString(key))["id"], "g") << "overwritten";
        }
    }
}

TEST_F(TasksSystemTest, TheTaskEventCarriesItsParametersInOrder) {
    Launch app(dir);
    // An empty group is enough to give the events their group id; the tasks logged below need not
    // belong to it.
    app.Apply(Group("group-7", {}));
    std::vector<std::pair<std::string, TR_AnalyticsSystem::Parameters>> logged;
    auto recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
        [&](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
            logged.emplace_back(name, parameters);
        });
    TaskData task = Task("task-3", 2, 5, 150);
    task.bundle_id = "com.halvoric.tilequest";
    task.position = 1;
    task.task_mode = "daily";
    // A copy that differs only in the unlock time and the share, so the later checks on entries 9
    // and 10 show the effect of just these two.
    TaskData locked = task;
    locked.unlocks_at = "2030-01-01T00:00:00Z";
    locked.rev_share = 0.25f;

    app.tasks->LogDisplayEvent(&task);
    app.tasks->LogEvent("task_game_launch", &locked);
    // A null task is accepted and logs nothing, so three calls leave two events.
    app.tasks->LogEvent("task_game_launch", nullptr);
    ASSERT_EQ(logged.size(), 2u) << "nothing for a null task";
    auto texts = [](const TR_AnalyticsSystem::Parameters& parameters) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& p : parameters) out.emplace_back(p.parameterName(), p.ValueText());
        return out;
    };
    EXPECT_EQ(logged[0].first, "task_display");
    // Comparing vectors of pairs checks the order as well as the values. The first task never sets
    // rev_share, and the event then carries 0.1.
    EXPECT_EQ(texts(logged[0].second), (std::vector<std::pair<std::string, std::string>>{
                                           {"task_group_guid", "group-7"},
                                           {"task_guid", "task-3"},
                                           {"game_id", "com.halvoric.tilequest"},
                                           {"action_id", "level_complete"},
                                           {"action_number", "1"},
                                           {"target", "5"},
                                           {"task_mode", "daily"},
                                           {"progress", "2"},
                                           {"reward", "150"},
                                           {"locked", "false"},
                                           {"rev_share", "0.1"},
                                       }));
    EXPECT_EQ(logged[1].first, "task_game_launch");
    // Entries 9 and 10 are locked and rev_share, counted from 0 in the list above, so a parameter
    // inserted before them would shift both checks.
    EXPECT_EQ(texts(logged[1].second)[9].second, "true");
    EXPECT_EQ(texts(logged[1].second)[10].second, "0.25");
}

}  // namespace
}  // namespace trelvik
