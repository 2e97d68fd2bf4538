#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

using Completed = std::vector<std::pair<int, RewardSource>>;

// One scenario of balance answers and reward requests, and what it must
// raise. Every scenario starts at 1,000 coins on the home screen and is run
// on the virtual clock until nothing moves; then nothing may stay reserved
// and the counter shows the total.
struct Scenario {
    const char* name;
    std::function<void(struct ScenarioRun&)> play;
    int total;           // the balance at the end
    Completed completed; // every reward raised as completed, in any order
    int flights;         // bursts played
    int analytics;       // "pending_reward_processed" events
    bool slidingCounter = false;
};

class LedgerScenarioTest : public LedgerFixture {
public:
    TestSource ad;
    TestSource taskCard;
    TestSource offerSection;
    TestSource goalBar;

    int BurstsPlayed() const {
        int played = 0;
        for (const auto& instance : coins->Pool())
            if (auto* effect = instance.ParticleSystem.Get()) played += static_cast<int>(effect->Plays().size());
        return played;
    }

    // A balance answer applied in the backend client's order: on a new period
    // the queue is cleared and the count-up completed; the offer-wall and task
    // features reserve the coins they will fly themselves; the rest of the
    // increase, less what an ad claim waits for, is reserved and requested as
    // a backend reward (nothing on a new period); then the new total.
    void Answer(int newTotal, int offerCoins = 0, int taskCoins = 0, bool newPeriod = false) {
        if (newPeriod) {
            queue->ClearQueue();
            balance->CompleteTweenImmediately();
        }
        balance->ReserveCoins(offerCoins);
        balance->ReserveCoins(taskCoins);
        int rest = newTotal - balance->Total() - AdContainerView::GetTotalPendingAdRewards() - balance->Reserved();
        if (!newPeriod && rest > 0) {
            int shown = balance->Displayed();
            balance->ReserveCoins(rest);
            queue->RequestReward(rest, queue->CreateFallbackAnimationController(), RewardSource::Backend,
                                 "balance_increase", shown);
        }
        balance->SetTotal(newTotal);
    }

    // An ad reward credited by the backend and claimed as the ad's own.
    void AdCredit(int coins) {
        AdContainerView::SetPendingAdReward(coins);
        int before = balance->Total();
        Answer(before + coins);
        queue->RequestReward(coins, &ad, RewardSource::Ads, "rewarded_home", before);
        AdContainerView::ClearPendingAdReward();
    }

    void DestroyCoinAnimator() {
        world->DestroyImmediate(&coins->Object());
        coins = nullptr;
    }

    bool QuietWithoutCoins() const {
        return !queue->IsBusy() && queue->PendingParticleAnimations() == 0 && !queue->HasPendingTween() &&
               !balance->IsTweening() && (!coins || !coins->IsAnimating());
    }

    void TestBody() override {}
};

struct ScenarioRun {
    LedgerScenarioTest& t;
};

TEST(LedgerScenarios, EveryScenarioEndsWithNothingReservedAndTheCounterAtTheTotal) {
    const std::vector<Scenario> scenarios = {
        {"an ad's coins fly in once",
         [](ScenarioRun& r) { r.t.AdCredit(50); }, 1050, {{50, RewardSource::Ads}}, 1, 1},
        {"coins credited by the backend fly from the counter",
         [](ScenarioRun& r) { r.t.Answer(1100); }, 1100, {{100, RewardSource::Backend}}, 1, 1},
        {"a task's coins fly from its card",
         [](ScenarioRun& r) {
             r.t.Answer(1030, 0, 30);
             r.t.queue->RequestReward(30, &r.t.taskCard, RewardSource::Task, "task_7");
         },
         1030, {{30, RewardSource::Task}}, 1, 1},
        {"a task whose card is off screen flies from the counter",
         [](ScenarioRun& r) {
             r.t.taskCard.activated = false;
             r.t.Answer(1030, 0, 30);
             r.t.queue->RequestReward(30, &r.t.taskCard, RewardSource::Task, "task_7");
         },
         1030, {{30, RewardSource::Task}}, 1, 1},
        {"an offer wall's completed offer and a backend rest in the same answer",
         [](ScenarioRun& r) {
             r.t.Answer(1250, 200);
             r.t.queue->RequestReward(200, &r.t.offerSection, RewardSource::Offerwall, "Offer A");
         },
         1250, {{50, RewardSource::Backend}, {200, RewardSource::Offerwall}}, 2, 2},
        {"a goal bonus whose bar never shows flies after a minute",
         [](ScenarioRun& r) {
             r.t.goalBar.activated = false;
             r.t.balance->ReserveCoins(40);
             r.t.Answer(1040);
             r.t.queue->RequestReward(40, &r.t.goalBar, RewardSource::Goal, "goal_bonus");
         },
         1040, {{40, RewardSource::Goal}}, 1, 1},
        {"a new period drops what waits off screen",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             r.t.Answer(1100);
             r.t.AdCredit(20);
             r.t.world->RunFor(5);
             r.t.Answer(500, 0, 0, true);
             r.t.Open(r.t.home);
         },
         500, {}, 0, 0},
        {"coins waiting a minute for the counter appear without flying",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             r.t.Answer(1100);
             r.t.world->RunFor(61);
             r.t.Open(r.t.home);
         },
         1100, {{100, RewardSource::Backend}}, 0, 0},
        {"six rewards for a pool of five: the dropped burst's coins appear anyway",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             for (int i = 0; i < 6; ++i) r.t.AdCredit(10);
             r.t.Open(r.t.home);
         },
         1060, Completed(6, {10, RewardSource::Ads}), 5, 6},
        {"after a dropped burst the queue still takes new rewards",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             for (int i = 0; i < 7; ++i) r.t.AdCredit(10);
             r.t.Open(r.t.home);
             r.t.world->RunFor(5);
             r.t.AdCredit(30);
         },
         1100, [] {
             Completed c(7, {10, RewardSource::Ads});
             c.push_back({30, RewardSource::Ads});
             return c;
         }(),
         6, 8},
        {"no coin animator: the coins count up without flying",
         [](ScenarioRun& r) {
             r.t.DestroyCoinAnimator();
             r.t.AdCredit(50);
             r.t.world->RunFor(5);
             r.t.Answer(1080);
         },
         1080, {{50, RewardSource::Ads}, {30, RewardSource::Backend}}, 0, 2},
        {"the animator goes while its coins fly",
         [](ScenarioRun& r) {
             r.t.AdCredit(50);
             r.t.world->RunFor(0.2);
             ASSERT_GT(r.t.queue->PendingParticleAnimations(), 0);
             r.t.DestroyCoinAnimator();
             EXPECT_EQ(r.t.queue->PendingParticleAnimations(), 0);
             r.t.AdCredit(25);
         },
         1075, {{50, RewardSource::Ads}, {25, RewardSource::Ads}}, -1, 2},
        {"an animator that completes inside the play call",
         [](ScenarioRun& r) {
             auto* coins = r.t.coins;
             r.t.queue->RegisterCoinsAnimator(
                 [coins](engine::Vector3, engine::Vector3) {
                     coins->OnSingleParticleCompleted.Raise();
                     return true;
                 },
                 [] { return false; });
             r.t.AdCredit(50);
             r.t.world->RunFor(1);
             EXPECT_EQ(r.t.queue->PendingParticleAnimations(), 0);
             r.t.AdCredit(10);
         },
         1060, {{50, RewardSource::Ads}, {10, RewardSource::Ads}}, 0, 2},
        {"a batch survives its routine being stopped by a new period and a new request",
         [](ScenarioRun& r) {
             auto* sliding = dynamic_cast<SlidingCounter*>(r.t.counter);
             ASSERT_NE(sliding, nullptr);
             sliding->sliding = true;
             r.t.AdCredit(50);
             r.t.world->RunFrames(4);  // the batch is taken and waits for the counter to slide in
             ASSERT_TRUE(r.t.queue->IsBusy());
             ASSERT_EQ(r.t.queue->QueueSize(), 0);
             r.t.Answer(800, 0, 0, true);
             r.t.world->RunFrames(2);
             r.t.AdCredit(20);
             sliding->sliding = false;
         },
         820, {{50, RewardSource::Ads}, {20, RewardSource::Ads}}, 2, 2, true},
        // The backend rest leaves out what is still reserved for the ad in
        // the air: those coins come with the count-up, without a flight of their own.
        {"rewards that arrive while coins fly join the count-up",
         [](ScenarioRun& r) {
             r.t.AdCredit(40);
             r.t.world->RunFor(0.3);
             r.t.Answer(1090);
             r.t.world->RunFor(0.3);
             r.t.AdCredit(10);
         },
         1100, {{40, RewardSource::Ads}, {10, RewardSource::Backend}, {10, RewardSource::Ads}}, 3, 3},
        {"a cashout lowers the balance at once",
         [](ScenarioRun& r) {
             r.t.AdCredit(50);
             r.t.world->RunFor(5);
             r.t.Answer(300);
         },
         300, {{50, RewardSource::Ads}}, 1, 1},
    };

    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        LedgerScenarioTest t;
        if (scenario.slidingCounter)
            t.makeCounter = [](engine::Node& node) -> UI_Balance& { return node.AddComponent<SlidingCounter>(); };
        t.Boot();
        t.StartAt(1000);
        ScenarioRun run{t};
        scenario.play(run);
        ASSERT_TRUE(t.world->RunUntil([&t] { return t.QuietWithoutCoins(); }, 300)) << "it never came to rest";
        t.world->RunFor(1.0);
        ASSERT_TRUE(t.QuietWithoutCoins());

        EXPECT_EQ(t.balance->Total(), scenario.total);
        t.ExpectLedgerSettled(scenario.name);
        EXPECT_EQ(t.CounterText(), LedgerFixture::Coins(scenario.total));
        Completed completed = t.events.completed;
        Completed expected = scenario.completed;
        std::sort(completed.begin(), completed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(completed, expected);
        if (scenario.flights >= 0 && t.coins) {
            EXPECT_EQ(t.BurstsPlayed(), scenario.flights);
        }
        EXPECT_EQ(t.events.analytics, scenario.analytics);
        EXPECT_EQ(t.events.requested.size(), scenario.completed.size() + (scenario.total == 500 ? 2u : 0u))
            << "every requested reward completed, or was dropped by the new period";
        t.TearDown();
    }
}

}  // namespace
}  // namespace trelvik::ledgertest
