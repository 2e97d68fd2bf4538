// The coin ledger with the real tasks system and its reward run: however the
// answers and the run interleave, every task coin flies once as `Task` or
// shows without flying, none flies as the backend's, and nothing stays
// reserved.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

using Completed = std::vector<std::pair<int, RewardSource>>;

// The helpers set just the fields these scenarios depend on. A later unlocksAt, as C gets in G1,
// makes a task count as locked, so it takes no part in deciding whether the group is complete.
TaskData Task(std::string id, int progress, int target, int coins, std::string unlocksAt = "") {
    TaskData task;
    task.id = std::move(id);
    task.progress = progress;
    task.target = target;
    task.coins = coins;
    task.unlocks_at = std::move(unlocksAt);
    return task;
}

// A (100) and B (150) done or not, C locked, a bonus of 200.
TaskGroup G1(bool a, bool b) {
    // The flags move A between 0 and 2 of 2 and B between 1 and 3 of 3. The id stays g1, so
    // successive answers are compared as one group and the system sees tasks finishing, not a new
    // group. With both done the group is worth 100 + 150 + 200 = 450 coins, because C stays
    // locked.
    TaskGroup group;
    group.id = "g1";
    group.coins = 200;
    group.tasks = {Task("A", a ? 2 : 0, 2, 100), Task("B", b ? 3 : 1, 3, 150),
                   Task("C", 0, 4, 70, "2030-01-01T00:00:00Z")};
    return group;
}

// Another group: X (80) done.
TaskGroup G2() {
    // The new id is what makes the tasks system drop g1's state. This group sets no bonus of its
    // own, and Y stays open, so X's 80 is the only amount it can bring.
    TaskGroup group;
    group.id = "g2";
    group.tasks = {Task("X", 1, 1, 80), Task("Y", 0, 1, 60)};
    return group;
}

// Used as a plain object, not through TEST_F: the test below builds a new one per scenario, so
// each starts with its own world, ledger and list of rewards.
class TasksLedgerTest : public LedgerFixture {
public:
    TasksSystem* realTasks = nullptr;
    TasksAnimationsMessage* message = nullptr;
    // Kept so that a scenario can stop the routine from outside, in the middle of a flight.
    engine::RoutineHandle run;
    // Every processed `Task` reward: its metadata and amount.
    std::vector<std::pair<std::string, int>> taskRewards;

    // The ledger fixture's stand-in tasks give way to the real ones.
    void UseRealTasks() {
        world->DestroyImmediate(&tasks->Object());
        tasks = nullptr;
        world->Build([&] {
            realTasks = &world->CreateObject("TasksSystem")->AddComponent<TasksSystem>();
            message = &world->CreateObject("TasksAnimationsMessage")->AddComponent<TasksAnimationsMessage>();
        });
        realTasks->Initialize();
        // The callback captures this, so the subscription is kept with the fixture's others and
        // must not outlive the object.
        subscriptions.push_back(TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                if (name != PendingRewardsQueue::kAnalyticsEventName) return;
                std::map<std::string, std::string> p;
                // Parameters are looked up by name here, so their order in the event does not
                // matter to this test.
                for (const auto& parameter : parameters) p[parameter.parameterName()] = parameter.ValueText();
                // Rewards from other sources are dropped. The list keeps the order in which they
                // were logged, which the final check compares as it stands.
                if (p["source"] == "Task") taskRewards.emplace_back(p["metadata"], std::stoi(p["amount"]));
            }));
    }

    // At 1,000 coins, the group with nothing done seen already.
    void StartWithGroup() {
        // Storing the viewed copy makes G1 with nothing done the baseline, so a later answer
        // showing A done counts as new. The ASSERT leaves only this helper on failure, not the
        // calling test.
        StartAt(1000);
        AnswerWith(1000, G1(false, false));
        realTasks->StoreViewedData();
        ASSERT_EQ(balance->Reserved(), 0);
    }

    // A balance answer carrying the group, as the backend client applies it.
    void AnswerWith(int total, const TaskGroup& group) {
        // The total already includes the coins of the tasks shown done: 1,000 and A's 100 make
        // 1,100. The reservation holds back the part that has still to fly.
        BalanceData answer = AnswerFor(total);
        answer.task_group = group;
        server->ApplyBalanceAnswer(answer);
    }

    // The reward run, as the message controller starts it after a refresh.
    void StartRun() { run = message->StartRoutine(message->ShowMessage()); }

    // Being at rest needs both the fixture's own conditions and the end of the run, whose progress
    // flag is static and so shared by all message objects.
    bool Quiet() const override { return LedgerFixture::Quiet() && !TasksAnimationsMessage::IsAnimationInProgress(); }

    // An empty body makes the class concrete, which lets the test create it directly.
    void TestBody() override {}
};

// play drives one interleaving and may leave work in progress; the loop below then runs the world
// to rest. The other fields give the state expected after that.
struct Scenario {
    const char* name;
    std::function<void(TasksLedgerTest&)> play;
    int total;
    Completed completed;
    std::vector<std::string> flownTasks;  // the `Task` rewards' metadata, each once
};

TEST(TasksLedger, EveryTaskCoinFliesOnceOrShowsAndNothingStaysReserved) {
    const std::vector<Scenario> scenarios = {
        {"two tasks done in one answer; with no summary bar on home the bonus shows unflown",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1450, G1(true, true));
             // Read before the run starts, so nothing has been taken yet: 100 for A, 150 for B and
             // the bonus of 200.
             EXPECT_EQ(t.balance->Reserved(), 450);
             t.StartRun();
         },
         1450, {{100, RewardSource::Task}, {150, RewardSource::Task}}, {"A", "B"}},
        {"tasks done in two successive answers",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1100, G1(true, false));
             t.StartRun();
             // The first run has to end before B is done, otherwise this would be the case of an
             // answer arriving during a flight.
             ASSERT_TRUE(t.RunToQuiet());
             t.AnswerWith(1450, G1(true, true));
             t.StartRun();
         },
         1450, {{100, RewardSource::Task}, {150, RewardSource::Task}}, {"A", "B"}},
        {"a task done in an answer that arrives while the run flies",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1100, G1(true, false));
             t.StartRun();
             t.world->RunFor(0.3);
             ASSERT_TRUE(TasksAnimationsMessage::IsAnimationInProgress());
             // No second run is started, so the one already flying A must pick up B by itself.
             t.AnswerWith(1450, G1(true, true));
         },
         1450, {{100, RewardSource::Task}, {150, RewardSource::Task}}, {"A", "B"}},
        {"the run stopped while the first task flies: the rest shows unflown",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1450, G1(true, true));
             t.StartRun();
             t.world->RunFor(0.3);
             t.message->StopRoutine(t.run);
             EXPECT_FALSE(TasksAnimationsMessage::IsAnimationInProgress());
             // Checked straight after the stop, without advancing the world: stopping gives the
             // reservations back at once. A's coins are already in flight and still complete,
             // while B's 150 and the bonus show in the total unflown.
             EXPECT_EQ(t.realTasks->ReservedTaskCoins() + t.realTasks->ReservedBonusCoins(), 0);
         },
         1450, {{100, RewardSource::Task}}, {"A"}},
        {"the run's object destroyed while it waits for a screen",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1100, G1(true, false));
             t.Open(t.other);
             t.StartRun();
             t.world->RunFor(2);
             t.world->DestroyImmediate(&t.message->Object());
             EXPECT_FALSE(TasksAnimationsMessage::IsAnimationInProgress());
             // The next run, back home, flies what is still reserved.
             t.world->Build([&] {
                 // The pointer is replaced before the next StartRun, since the old component went
                 // with its object.
                 t.message = &t.world->CreateObject("TasksAnimationsMessage")->AddComponent<TasksAnimationsMessage>();
             });
             t.Open(t.home);
             t.StartRun();
         },
         1100, {{100, RewardSource::Task}}, {"A"}},
        {"a new group before the old one was animated",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1100, G1(true, false));
             t.AnswerWith(1180, G2());
             // The total of 1,180 is 1,000 + 100 + 80, but only X's 80 may stay reserved. If A's
             // 100 were kept it would be 180, and no run would ever release it.
             EXPECT_EQ(t.balance->Reserved(), 80) << "A's coins given back";
             t.StartRun();
         },
         1180, {{80, RewardSource::Task}}, {"X"}},
        {"a new group arriving while the old one flies",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1100, G1(true, false));
             t.StartRun();
             t.world->RunFor(0.3);
             // A was taken by the run before the group changed, so it still lands, and the same
             // run goes on to X.
             t.AnswerWith(1180, G2());
         },
         1180, {{100, RewardSource::Task}, {80, RewardSource::Task}}, {"A", "X"}},
        {"the same answer twice reserves and flies once",
         [](TasksLedgerTest& t) {
             t.AnswerWith(1100, G1(true, false));
             t.AnswerWith(1100, G1(true, false));
             EXPECT_EQ(t.balance->Reserved(), 100);
             t.StartRun();
             ASSERT_TRUE(t.RunToQuiet());
             t.AnswerWith(1100, G1(true, false));
             t.StartRun();
         },
         1100, {{100, RewardSource::Task}}, {"A"}},
    };

    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        TasksLedgerTest t;
        t.Boot();
        t.UseRealTasks();
        t.StartWithGroup();
        scenario.play(t);
        ASSERT_TRUE(t.RunToQuiet()) << "it never came to rest";

        EXPECT_EQ(t.balance->Total(), scenario.total);
        t.ExpectLedgerSettled(scenario.name);
        EXPECT_EQ(t.CounterText(), LedgerFixture::Coins(scenario.total));
        EXPECT_EQ(t.realTasks->ReservedTaskCoins() + t.realTasks->ReservedBonusCoins(), 0);
        Completed completed = t.events.completed;
        Completed expected = scenario.completed;
        // Both lists are sorted copies, so this compares amounts and sources whatever the order of
        // landing. The order of the tasks is checked separately through flown.
        std::sort(completed.begin(), completed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(completed, expected) << "no task coin flies as the backend's";
        std::vector<std::string> flown;
        for (const auto& [metadata, amount] : t.taskRewards) flown.push_back(metadata);
        EXPECT_EQ(flown, scenario.flownTasks);
        // Called by hand because gtest does not manage an object created inside a test.
        t.TearDown();
    }
}

}  // namespace
}  // namespace trelvik::ledgertest
