/*
 * Runs a table of balance scenarios against the coin ledger and holds them to the same end state.
 * A scenario's lambda sends balance answers, claims ads or requests rewards, sometimes while
 * switching screens or removing the animator; the loop at the bottom then runs the virtual clock
 * to rest and compares totals, completed rewards, bursts and analytics with the row. The fixture
 * is built by hand for each scenario, with its options set before Boot, so no world is carried
 * from one row to the next. Answers state the full balance, not the growth, so amounts follow from
 * the difference to the last total.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/earning/offerwall/TapjoyOfferwallSection.h"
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
    // Naming the struct here also declares it in the surrounding namespace, which lets the table
    // type stand before the definition of ScenarioRun.
    std::function<void(struct ScenarioRun&)> play;
    int total;           // the balance at the end
    Completed completed; // every reward raised as completed, in any order
    // A negative number means the bursts are not compared, for rows where the pool cannot be
    // counted at the end.
    int flights;         // bursts played
    int analytics;       // "pending_reward_processed" events
    bool slidingCounter = false;
    bool goalBar = false;  // the home screen carries the coin-goal bar
};

// The ledger fixture with reward sources and helpers added. It is created as an ordinary object,
// so whoever creates it must call Boot and TearDown itself.
class LedgerScenarioTest : public LedgerFixture {
public:
    TestSource ad;
    TestSource taskCard;
    TestSource offerSection;
    TestSource goalBar;

    // Adds up the plays recorded by each particle system in the pool, so a system used twice
    // counts twice. Needs a live animator: coins must not be null.
    int BurstsPlayed() const {
        int played = 0;
        for (const auto& instance : coins->Pool())
            if (auto* effect = instance.ParticleSystem.Get()) played += static_cast<int>(effect->Plays().size());
        return played;
    }

    // A watched ad: its reward is claimed, then the backend's answer credits it.
    void AdCredit(int coins) {
        // The claim comes before the answer so that it is already waiting when the balance grows;
        // growth that nobody claimed is raised as the backend's. From 1000, a credit of 50 sends
        // an answer of 1050, and a second one of 25 sends 1075.
        RewardClaimHandler::ClaimReward(coins, &ad, RewardSource::Ads, "rewarded_home", true);
        Answer(balance->Total() + coins);
    }

    // The home screen's offer-wall section, shown.
    void ShowOfferwallSection() {
        world->Build([&] {
            engine::Node* node = world->CreateObject("OfferwallSection");
            auto& section = node->AddComponent<TapjoyOfferwallSection>();
            section._container = node->SelfRef();
        });
    }

    // A second coin counter, on a screen of its own, landing coins at (200, 300).
    UI_Balance& AddSecondCounter() {
        // Built switched-off as far as the tests go: the caller makes it the active counter with
        // Activate. The world owns the node, so the returned reference is good only as long as the
        // world.
        UI_Balance* second = nullptr;
        world->Build([&] {
            engine::Node* node = world->CreateObject("SecondBalance");
            node->Rect().anchoredPosition = {200, 300};
            engine::Node* target = node->CreateChild("CoinsTarget");
            target->Rect().sizeDelta = {80, 80};
            second = &node->AddComponent<UI_Balance>();
            second->_balanceText = engine::RefTo(&node->CreateChild("BalanceText")->AddComponent<engine::Text>());
            second->_targetPosition = target->SelfRef();
        });
        return *second;
    }

    void DestroyCoinAnimator() {
        world->DestroyImmediate(&coins->Object());
        // The pointer is cleared because the object is gone at once; the final loop reads null as
        // "no pool to count".
        coins = nullptr;
    }

    // googletest declares TestBody as pure virtual, so the class needs this empty body before it
    // can be created directly.
    void TestBody() override {}
};

// Hands a scenario its fixture. The plays return void, as googletest's fatal assertions require,
// and such a failure ends only the play, after which the loop still runs its checks.
struct ScenarioRun {
    LedgerScenarioTest& t;
};

// A plain TEST, since one test body creates a fixture for each scenario instead of sharing one.
TEST(LedgerScenarios, EveryScenarioEndsWithNothingReservedAndTheCounterAtTheTotal) {
    const std::vector<Scenario> scenarios = {
        {"an ad's coins fly in once",
         [](ScenarioRun& r) { r.t.AdCredit(50); }, 1050, {{50, RewardSource::Ads}}, 1, 1},
        {"coins credited by the backend fly from the counter",
         [](ScenarioRun& r) { r.t.Answer(1100); }, 1100, {{100, RewardSource::Backend}}, 1, 1},
        {"a task's coins fly from its card",
         [](ScenarioRun& r) {
             // The third argument marks 30 of the growth as task coins. That leaves no rest for
             // the backend, and the one reward is the task's own request.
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
             // Growth is 250, of which the second argument names 200 as offer coins. The remaining
             // 50 are raised as the backend's, which makes two rewards and two bursts.
             r.t.Answer(1250, 200);
             r.t.queue->RequestReward(200, &r.t.offerSection, RewardSource::Offerwall, "Offer A");
         },
         1250, {{50, RewardSource::Backend}, {200, RewardSource::Offerwall}}, 2, 2},
        {"a goal bonus whose bar never shows flies after a minute",
         [](ScenarioRun& r) {
             r.t.goalBar.activated = false;
             // Reserving the 40 before the answer keeps the detector from taking the growth as
             // backend coins: 1040 - 1000 - 40 leaves nothing.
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
             // The fourth argument starts a new period. The 100 backend coins and the 20 of the ad
             // were requested on the other screen but never completed, so both the completed list
             // and the flights stay empty.
             r.t.Answer(500, 0, 0, true);
             r.t.Open(r.t.home);
         },
         500, {}, 0, 0},
        {"coins waiting a minute for the counter appear without flying",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             r.t.Answer(1100);
             // 61 seconds goes just past the minute that coins wait for the counter. The reward
             // still completes, but with neither a burst nor an analytics event.
             r.t.world->RunFor(61);
             r.t.Open(r.t.home);
         },
         1100, {{100, RewardSource::Backend}}, 0, 0},
        {"six rewards for a pool of five: the dropped burst's coins appear anyway",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             // The credits pile up while the counter is away, so all six want a burst when home
             // opens. The pool plays five, yet six complete and six analytics events are sent.
             for (int i = 0; i < 6; ++i) r.t.AdCredit(10);
             r.t.Open(r.t.home);
         },
         1060, Completed(6, {10, RewardSource::Ads}), 5, 6},
        {"after a dropped burst the queue still takes new rewards",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             for (int i = 0; i < 7; ++i) r.t.AdCredit(10);
             r.t.Open(r.t.home);
             // Lets the first seven rewards finish so that pool instances are free again. Five
             // bursts from the pile and one for the 30 make six; analytics counts all eight
             // rewards.
             r.t.world->RunFor(5);
             r.t.AdCredit(30);
         },
         1100, [] {
             // Built by a lambda called on the spot, because the list mixes seven rewards of 10
             // with one of 30.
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
             // The ad brought the total to 1050, so an answer of 1080 leaves 30 for the backend.
             r.t.Answer(1080);
         },
         1080, {{50, RewardSource::Ads}, {30, RewardSource::Backend}}, 0, 2},
        {"the animator goes while its coins fly",
         [](ScenarioRun& r) {
             r.t.AdCredit(50);
             // Long enough for the coins to be in the air. Destroying the animator must bring the
             // count of pending flights to zero at once, because no completion can come from it
             // any more.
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
             // Replaces the animator with one that reports completion before the play call has
             // returned. A queue that counted the flight only after the call would be left waiting
             // for an event already past. The real pool plays nothing, hence 0 flights.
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
             // The cast succeeds only because this row asks for the sliding counter in its last
             // field.
             auto* sliding = dynamic_cast<SlidingCounter*>(r.t.counter);
             ASSERT_NE(sliding, nullptr);
             sliding->sliding = true;
             r.t.AdCredit(50);
             r.t.world->RunFrames(4);  // the batch is taken and waits for the counter to slide in
             ASSERT_TRUE(r.t.queue->IsBusy());
             ASSERT_EQ(r.t.queue->QueueSize(), 0);
             // The new period arrives when the first reward has left the queue but has not flown.
             // Unlike rewards still waiting in the queue, it must survive, so both the 50 and the
             // 20 complete, on a balance of 800 + 20.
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
             // The total goes to 1040, then to 1090. Of that growth of 50, 40 are still reserved
             // for the flying ad, so the backend's reward is 10. The last ad adds 10 and ends at
             // 1100.
             r.t.AdCredit(40);
             r.t.world->RunFor(0.3);
             r.t.Answer(1090);
             r.t.world->RunFor(0.3);
             r.t.AdCredit(10);
         },
         1100, {{40, RewardSource::Ads}, {10, RewardSource::Backend}, {10, RewardSource::Ads}}, 3, 3},
        {"two ad claims waiting on one credit fly it once",
         [](ScenarioRun& r) {
             RewardClaimHandler::ClaimReward(50, &r.t.ad, RewardSource::Ads, "rewarded_home", true);
             RewardClaimHandler::ClaimReward(50, &r.t.ad, RewardSource::Ads, "rewarded_home", true);
             EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 100) << "the mark holds both";
             // Growth of 100 covers both claims of 50, so both are settled by one answer and
             // nothing is left for the backend.
             r.t.Answer(1100);
             EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
         },
         1100, {{50, RewardSource::Ads}, {50, RewardSource::Ads}}, 2, 2},
        {"two ad claims and one credit: the second waits for its own",
         [](ScenarioRun& r) {
             RewardClaimHandler::ClaimReward(50, &r.t.ad, RewardSource::Ads, "rewarded_home", true);
             RewardClaimHandler::ClaimReward(50, &r.t.ad, RewardSource::Ads, "rewarded_home", true);
             r.t.Answer(1050);
             EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1) << "the first took the whole growth";
             EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 50);
             // Three seconds keeps the second claim within its waiting time, so the next growth of
             // 50 still goes to it.
             r.t.world->RunFor(3);
             r.t.Answer(1100);
         },
         1100, {{50, RewardSource::Ads}, {50, RewardSource::Ads}}, 2, 2},
        {"an ad credited for less than expected flies what came",
         [](ScenarioRun& r) {
             RewardClaimHandler::ClaimReward(50, &r.t.ad, RewardSource::Ads, "rewarded_home", true);
             // Only 30 of the 50 claimed coins arrive. The reward takes the amount credited, not
             // the amount expected, and no claim stays open for the missing 20.
             r.t.Answer(1030);
         },
         1030, {{30, RewardSource::Ads}}, 1, 1},
        {"a claim that times out: its coins come with the next answer from the counter",
         [](ScenarioRun& r) {
             RewardClaimHandler::ClaimReward(50, &r.t.ad, RewardSource::Ads, "rewarded_home", true);
             // After 16 seconds the claim has given up and its pending mark is gone, so the later
             // 50 belong to nobody and are raised as the backend's.
             r.t.world->RunFor(16);
             EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
             EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
             r.t.Answer(1050);
         },
         1050, {{50, RewardSource::Backend}}, 1, 1},
        {"a cashout lowers the balance at once",
         [](ScenarioRun& r) {
             r.t.AdCredit(50);
             r.t.world->RunFor(5);
             // The balance falls from 1050 to 300. A decrease raises no reward, so the ad's
             // earlier one remains the only entry.
             r.t.Answer(300);
         },
         300, {{50, RewardSource::Ads}}, 1, 1},
        {"a crossed goal flies its bonus from the goal bar after the backend's rest",
         [](ScenarioRun& r) {
             // Target 1050 with a bonus of 50. Going from 1000 to 1100 crosses it, and the growth
             // of 100 splits into 50 for the backend and 50 for the goal.
             r.t.goal = {1050, 50, true};
             r.t.Answer(1100);
         },
         1100, {{50, RewardSource::Backend}, {50, RewardSource::Goal}}, 2, 2, false, true},
        {"a goal crossed on another screen flies when home opens",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             r.t.goal = {1050, 50, true};
             r.t.Answer(1100);
             r.t.world->RunFor(5);
             r.t.Open(r.t.home);
         },
         1100, {{50, RewardSource::Backend}, {50, RewardSource::Goal}}, 2, 2, false, true},
        {"a goal bonus whose bar never comes appears without flying after a minute",
         [](ScenarioRun& r) {
             // This row asks for no goal bar, so the bonus of 50 is never raised as a reward. The
             // counter still reaches 1100, because the final wait is long enough for the detector
             // to give up and release the coins.
             r.t.goal = {1050, 50, true};
             r.t.Answer(1100);
         },
         1100, {{50, RewardSource::Backend}}, 1, 1},
        {"a reached goal seen again after its bonus timed out flies no second bonus",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             r.t.goal = {1050, 50, true};
             r.t.Answer(1100);
             r.t.world->RunFor(61);
             // The same total and the same goal once more, after the first bonus has run out of
             // time. Without a memory of the crossing, this answer would reserve the 50 again.
             r.t.Answer(1100);
             r.t.Open(r.t.home);
             EXPECT_EQ(r.t.balance->Reserved(), 0) << "no second reservation for the same crossing";
             EXPECT_FALSE(r.t.detector->IsGoalRoutineRunning());
         },
         1100, {{50, RewardSource::Backend}}, 0, 0, false, true},
        {"a new period while backend coins fly",
         [](ScenarioRun& r) {
             r.t.Answer(1100);
             r.t.world->RunFor(0.3);
             // The new period comes while the burst is in the air. Coins already flying still
             // complete, unlike those that wait for the counter, but the total is the new period's
             // 600.
             r.t.Answer(600, 0, 0, true);
         },
         600, {{100, RewardSource::Backend}}, 1, 1},
        {"an increase during the tasks animation flies once it ends",
         [](ScenarioRun& r) {
             TasksAnimationsMessage::BeginAnimation();
             r.t.Answer(1100);
             r.t.world->RunFor(5);
             // Neither the counter nor the queue may move yet: the growth is held outside the
             // queue until the animation ends.
             EXPECT_EQ(r.t.CounterText(), LedgerFixture::Coins(1000)) << "held back while the tasks animate";
             EXPECT_EQ(r.t.queue->QueueSize(), 0);
             TasksAnimationsMessage::EndAnimation();
         },
         1100, {{100, RewardSource::Backend}}, 1, 1},
        {"two increases during the tasks animation both fly once it ends",
         [](ScenarioRun& r) {
             TasksAnimationsMessage::BeginAnimation();
             r.t.Answer(1100);
             r.t.Answer(1200);
             r.t.world->RunFor(2);
             EXPECT_EQ(r.t.CounterText(), LedgerFixture::Coins(1000)) << "both held back";
             // The two held increases are raised together, as one reward of 200 with one burst.
             TasksAnimationsMessage::EndAnimation();
         },
         1200, {{200, RewardSource::Backend}}, 1, 1},
        {"an increase and then a cashout during the tasks animation",
         [](ScenarioRun& r) {
             TasksAnimationsMessage::BeginAnimation();
             r.t.Answer(1100);
             // The held increase is outweighed by the fall to 900, which is below the starting
             // 1000, so no reward is raised when the animation ends.
             r.t.Answer(900);
             TasksAnimationsMessage::EndAnimation();
         },
         900, {}, 0, 0},
        {"a new period during the tasks animation drops what was held back",
         [](ScenarioRun& r) {
             TasksAnimationsMessage::BeginAnimation();
             r.t.Answer(1100);
             r.t.Answer(600, 0, 0, true);
             TasksAnimationsMessage::EndAnimation();
         },
         600, {}, 0, 0},
        {"the counter shows no ad credit before its coins fly",
         [](ScenarioRun& r) {
             RewardClaimHandler::ClaimReward(50, &r.t.ad, RewardSource::Ads, "rewarded_home", true);
             r.t.Answer(1050);  // the new total comes while the ad's mark still holds the coins
             EXPECT_EQ(r.t.CounterText(), LedgerFixture::Coins(1000));
         },
         1050, {{50, RewardSource::Ads}}, 1, 1},
        {"the counter leaves a displayed change to the queue while a reward waits in it",
         [](ScenarioRun& r) {
             r.t.goalBar.activated = false;
             r.t.balance->ReserveCoins(40);
             r.t.Answer(1040);
             r.t.queue->RequestReward(40, &r.t.goalBar, RewardSource::Goal, "goal_bonus");
             r.t.world->RunFor(1);
             ASSERT_TRUE(r.t.queue->IsBusy());
             // The test lets go of the reservation itself while the request still waits for its
             // source. The displayed balance moves to 1040 at once, but the counter must not jump
             // ahead of the queue.
             r.t.balance->ReleaseCoins(40);
             EXPECT_EQ(r.t.balance->Displayed(), 1040);
             EXPECT_EQ(r.t.CounterText(), LedgerFixture::Coins(1000)) << "the queue counts it up";
         },
         1040, {{40, RewardSource::Goal}}, 1, 1},
        {"a counter switched on with coins reserved shows the balance before them",
         [](ScenarioRun& r) {
             r.t.Open(r.t.other);
             r.t.Answer(1100);
             ASSERT_EQ(r.t.balance->Reserved(), 100);
             // Changes the state directly and reads the text right after, before the play gives
             // the coins any time to fly.
             r.t.ui->ChangeState(&r.t.home, false);
             EXPECT_EQ(r.t.CounterText(), LedgerFixture::Coins(1000)) << "not the reserved coins";
         },
         1100, {{100, RewardSource::Backend}}, 1, 1},
        {"coins in the air turn to a second counter switched on",
         [](ScenarioRun& r) {
             r.t.AdCredit(50);
             r.t.world->RunFor(0.2);
             ASSERT_TRUE(r.t.coins->IsAnimating());
             UI_Balance& second = r.t.AddSecondCounter();
             // Activating the second counter must switch the first one off and turn the bursts
             // under way towards the new target.
             second.Activate();
             EXPECT_EQ(UI_Balance::Active, &second);
             EXPECT_FALSE(r.t.counter->IsActive());
             const engine::Vector3 dest = second.GetDestinationPosition();
             for (const auto& instance : r.t.coins->Pool()) {
                 if (!instance.IsActive) continue;
                 const engine::Vector2 pull = instance.ParticleSystem->attractor->WorldPosition();
                 EXPECT_NEAR(pull.x, dest.x, 0.5);
                 EXPECT_NEAR(pull.y, dest.y, 0.5);
             }
             // The second counter goes off before the first comes back, so that the home counter
             // is the active one when the loop reads its text.
             second.Deactivate();
             r.t.counter->Activate();  // back on the home screen
         },
         1050, {{50, RewardSource::Ads}}, 1, 1},
        {"an offer credited before the offer wall knows it flies once",
         [](ScenarioRun& r) {
             r.t.ShowOfferwallSection();
             r.t.Answer(1100);
             r.t.world->RunFor(5);
             // The total is unchanged, but 100 coins are now named as offer coins. They were
             // raised as the backend's already, so reserving them again would hold back coins that
             // no growth covers.
             r.t.Answer(1100, 100);
             EXPECT_EQ(r.t.offerwalls->reservedOfferCoins, 0) << "already flown as the backend's";
         },
         1100, {{100, RewardSource::Backend}}, 1, 1},
    };

    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        LedgerScenarioTest t;
        // These options have to be set before Boot, which builds the world from them.
        t.withGoalBar = scenario.goalBar;
        if (scenario.slidingCounter)
            t.makeCounter = [](engine::Node& node) -> UI_Balance& { return node.AddComponent<SlidingCounter>(); };
        t.Boot();
        t.StartAt(1000);
        ScenarioRun run{t};
        scenario.play(run);
        // The limit of 300 virtual seconds leaves room for the one-minute waits in the rows. A
        // failure here ends the whole test, later scenarios included.
        ASSERT_TRUE(t.world->RunUntil([&t] { return t.Quiet(); }, 300)) << "it never came to rest";
        // A second more, then the same check again, catches work that starts just after the ledger
        // first looked quiet.
        t.world->RunFor(1.0);
        ASSERT_TRUE(t.Quiet());

        EXPECT_EQ(t.balance->Total(), scenario.total);
        t.ExpectLedgerSettled(scenario.name);
        EXPECT_EQ(t.CounterText(), LedgerFixture::Coins(scenario.total));
        Completed completed = t.events.completed;
        Completed expected = scenario.completed;
        // Rewards may complete in any order, so sorted copies are compared; equal entries still
        // have to match in number.
        std::sort(completed.begin(), completed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(completed, expected);
        if (scenario.flights >= 0 && t.coins) {
            EXPECT_EQ(t.BurstsPlayed(), scenario.flights);
        }
        EXPECT_EQ(t.events.analytics, scenario.analytics);
        // The row ending at 500 is the one whose two requests are dropped by the new period. The
        // total serves as its mark, so another row ending at 500 would also be held to two extra
        // requests.
        EXPECT_EQ(t.events.requested.size(), scenario.completed.size() + (scenario.total == 500 ? 2u : 0u))
            << "every requested reward completed, or was dropped by the new period";
        // googletest does not manage this object, so its world is taken down by hand before the
        // next scenario boots.
        t.TearDown();
    }
}

}  // namespace
}  // namespace trelvik::ledgertest
