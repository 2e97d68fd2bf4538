/*
 * Feeds balance answers to the coins detector and checks which part of an increase is reserved and
 * queued as a Backend reward, and which part is left to ads, tasks or the goal bonus. The
 * displayed balance is the total less the reserved coins, so a reservation hides new coins until
 * they fly. Increases are measured from storedLastBalanceDisplayed, which moves on with the
 * answers that are processed. Tests that need a flight to finish open the home screen, run until
 * quiet and then read the completed events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/earning/offerwall/TapjoyOfferwallSection.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

using Rewards = std::vector<std::pair<int, RewardSource>>;

// The increase of each balance answer that no other feature flies. It starts
// at 1,000 coins on the second screen, so what is requested stays queued.
class BackendCoinsDetectorTest : public LedgerFixture {
public:
    std::vector<std::string> warnings;
    engine::ScopedSubscription logging;

    void SetUp() override {
        withGoalBar = true;
        LedgerFixture::SetUp();
        logging = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.severity == LogSeverity::Warning) warnings.push_back(record.GetMessage());
        });
        StartAt(1000);
        Open(other);
    }
    void TearDown() override {
        // Ends the subscription while the fixture is still whole, so nothing logged during the
        // base teardown reaches warnings.
        logging.Reset();
        LedgerFixture::TearDown();
    }
    // Reduces the entries to amount and source, in queue order, so a test can compare the whole
    // queue with one list.
    Rewards Queued() const {
        Rewards queued;
        for (const auto& entry : queue->Entries()) queued.emplace_back(entry.Amount, entry.Source);
        return queued;
    }
    bool Warned(const std::string& text) const {
        for (const auto& warning : warnings)
            if (warning.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BackendCoinsDetectorTest, AnIncreaseIsReservedBeforeTheTotalAndRequestedAsOneBackendReward) {
    Answer(1100);
    EXPECT_EQ(balance->Reserved(), 100);
    EXPECT_EQ(balance->Displayed(), 1000) << "the counter never shows the coins before they fly";
    EXPECT_EQ(Queued(), (Rewards{{100, RewardSource::Backend}}));
    EXPECT_EQ(queue->Entries().front().BalanceBeforeReserve, 1000);
    EXPECT_EQ(queue->Entries().front().Metadata, "balance_increase");
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), 1100);
    Answer(1100);
    EXPECT_EQ(queue->QueueSize(), 1) << "the same total again requests nothing";
}

TEST_F(BackendCoinsDetectorTest, WhatAnAdClaimWaitsForAndWhatIsReservedAreLeftOut) {
    AdContainerView::SetPendingAdReward(30);
    // Of the 100 new coins, 30 wait for the ad and 20 are given by the third argument: 100 - 30 -
    // 20 = 50.
    Answer(1100, 0, 20);
    EXPECT_EQ(Queued(), (Rewards{{50, RewardSource::Backend}}));
    // The pending reward is static and would carry over into later tests.
    AdContainerView::ClearPendingAdReward();
}

TEST_F(BackendCoinsDetectorTest, ANewPeriodOrADecreaseFliesNothing) {
    Answer(400, 0, 0, true);
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), 400);
    Answer(300);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), 300);
    // 350 is below both 1,000 and 400 but above the last answer of 300, so 350 - 300 = 50 fly.
    Answer(350);
    EXPECT_EQ(Queued(), (Rewards{{50, RewardSource::Backend}})) << "measured from the last answer";
}

TEST_F(BackendCoinsDetectorTest, ACrossedGoalHasItsBonusReservedApartFromTheBackendsRest) {
    goal = {1050, 50, true};
    // The balance passes 1,050 on its way from 1,000 to 1,100. Of the 100 new coins 50 are the
    // goal's bonus, and only the other 50 are queued now; both parts stay reserved.
    Answer(1100);
    EXPECT_EQ(Queued(), (Rewards{{50, RewardSource::Backend}}));
    EXPECT_EQ(balance->Reserved(), 100) << "the rest and the bonus";
    EXPECT_TRUE(detector->IsGoalRewardRequested());
    EXPECT_TRUE(detector->IsGoalRoutineRunning()) << "the bonus waits for the goal bar";

    // Moves the goal out of reach, so the next answer can't be a second crossing.
    goal = {2000, 50, true};
    Answer(1200);
    EXPECT_EQ(Queued(), (Rewards{{50, RewardSource::Backend}}))
        << "the new 100 count what is still reserved (the first rest and the bonus) and fly nothing";
}

TEST_F(BackendCoinsDetectorTest, GoalBonusWaitsEndAfterAMinuteAndGiveTheCoinsBack) {
    // No goal bar within a minute.
    goal = {1050, 50, true};
    Answer(1100);
    // Runs just past the limit with no goal bar on screen, so the wait can only end by timing out.
    world->RunFor(BackendCoinsDetector::GoalRewardTimeout + 1);
    EXPECT_TRUE(Warned("WaitAndRequestGoalReward timed out waiting for goal UI, releasing 50 reserved coins"));
    EXPECT_FALSE(detector->IsGoalRoutineRunning());
    EXPECT_EQ(balance->Reserved(), 0) << "the backend's rest and the bonus are both given back";

    // A goal bar that never counts past its goal.
    Open(home);
    ASSERT_NE(goalBar, nullptr);
    goal = {5000, 80, true};
    // The total is still 1,100, so this answer adds nothing and the 80 reserved below are the
    // bonus alone.
    Answer(1100);
    // Asked for directly, since 1,100 coins do not cross 5,000. The bar then waits for a count
    // that does not come, which leaves the timeout to end the wait.
    detector->RequestGoalBonusIfNeeded(5000, 80);
    EXPECT_EQ(balance->Reserved(), 80);
    EXPECT_TRUE(goalBar->IsWaitingForVisualGoalReached());
    world->RunFor(BackendCoinsDetector::GoalRewardTimeout + 1);
    EXPECT_TRUE(Warned("WaitAndRequestGoalReward timed out waiting for visual goal, releasing 80 reserved coins"));
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_TRUE(goalBar->_goalReachedContainer->ActiveSelf()) << "the bar takes its reached look";
    EXPECT_FALSE(goalBar->IsGoalAnimationActive()) << "its flags are cleared";
    EXPECT_FALSE(detector->IsGoalRoutineRunning());
}

TEST_F(BackendCoinsDetectorTest, AGoalBonusWaitStoppedWithTheDetectorGivesTheBonusBack) {
    goal = {1050, 50, true};
    Answer(1100);
    // The wait has to be running here, or switching the detector off would prove nothing.
    ASSERT_TRUE(detector->IsGoalRoutineRunning());
    detector->Object().SetActive(false);  // its routines end with it
    Open(home);
    ASSERT_TRUE(RunToQuiet());
    ExpectLedgerSettled("after the detector was switched off");
}

TEST_F(BackendCoinsDetectorTest, AGoalBonusIsRequestedOnceForItsCrossing) {
    Open(home);
    detector->RequestGoalBonusIfNeeded(1050, 0);
    EXPECT_EQ(balance->Reserved(), 0) << "no bonus, nothing to reserve";
    goal = {1050, 50, true};
    Answer(1100);
    ASSERT_TRUE(RunToQuiet());
    // The 100 new coins land as two flights, the backend's rest first and the goal's bonus after
    // it.
    ASSERT_EQ(events.completed, (Rewards{{50, RewardSource::Backend}, {50, RewardSource::Goal}}));
    // The goal bar sees the goal reached again (a refresh after the routine ended).
    detector->RequestGoalBonusIfNeeded(1050, 50);
    Answer(1100);
    detector->RequestGoalBonusIfNeeded(1050, 50);
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_FALSE(detector->IsGoalRoutineRunning());
    // Below the goal again and across it: a new crossing.
    Answer(900);
    // The rise from 900 to 1,100 is 200. All of it is reserved, with the goal's 50 inside that
    // sum.
    Answer(1100);
    EXPECT_TRUE(detector->IsGoalRewardRequested());
    EXPECT_EQ(balance->Reserved(), 200);
}

TEST_F(BackendCoinsDetectorTest, CoinsSetWithoutAnAnswerAreHeldBackAndNeverTakeAnotherFeaturesCoins) {
    Open(home);
    balance->ReserveCoins(30);  // a task's coins waiting for their own flight
    balance->SetTotal(1100);
    // The update finds 100 new coins and reserves them on top of the task's 30, which makes 130.
    // Only the 100 fly, so 1100 - 30 = 1,070 are shown at the end.
    server->FireUpdate();
    EXPECT_EQ(balance->Reserved(), 130);
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(events.completed, (Rewards{{100, RewardSource::Backend}}));
    EXPECT_EQ(balance->Reserved(), 30) << "the task's coins are still its own";
    EXPECT_EQ(balance->Displayed(), 1070);
    balance->ReleaseCoins(30);
}

TEST_F(BackendCoinsDetectorTest, AnUpdateDuringTheTasksAnimationIsMeasuredWhenItEnds) {
    Open(home);
    TasksAnimationsMessage::BeginAnimation();
    balance->SetTotal(1100);
    server->FireUpdate();
    EXPECT_EQ(detector->DeferredBalanceUpdate(), 1100);
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), 1000) << "nothing is stored while deferred";
    tasks->unclaimed = 30;  // the animation's own task coins
    // Ending the animation processes the held total: 1100 - 1000 = 100, less the 30 unclaimed task
    // coins, gives 70. That is why unclaimed is set before this call. The stored balance still
    // moves to the full 1,100.
    TasksAnimationsMessage::EndAnimation();
    EXPECT_FALSE(detector->DeferredBalanceUpdate());
    ASSERT_EQ(queue->Entries().size(), 1u);
    EXPECT_EQ(queue->Entries().front().Amount, 70);
    EXPECT_EQ(queue->Entries().front().Metadata, "deferred_balance_increase");
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), 1100);
    tasks->unclaimed = 0;
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(events.completed, (Rewards{{70, RewardSource::Backend}}));
    ExpectLedgerSettled("after the deferred flight");

    // An answer whose increase was already processed: nothing more happens.
    TasksAnimationsMessage::BeginAnimation();
    Answer(1100);
    TasksAnimationsMessage::EndAnimation();
    EXPECT_EQ(queue->QueueSize(), 0);
    EXPECT_EQ(balance->Reserved(), 0);
}

TEST_F(BackendCoinsDetectorTest, PreAnimatedOfferwallCoinsAreTakenAtMostOnce) {
    EXPECT_EQ(detector->ConsumePreAnimatedOfferwallCoins(50), 0) << "nothing was flown";
    world->Build([&] {
        engine::Node* node = world->CreateObject("OfferwallSection");
        node->AddComponent<TapjoyOfferwallSection>()._container = node->SelfRef();
    });
    ASSERT_TRUE(detector->IsOfferwallActivated());
    // With the offerwall active, the 100 coins requested here are also counted as pre-animated.
    Answer(1100);
    ASSERT_EQ(detector->PreAnimatedOfferwallCoins(), 100);
    struct Row {
        int amount;
        int taken;
        int left;
    };
    // The rows share one running count, so their order matters. Starting from 100, zero and
    // negative amounts take nothing, 30 leaves 70, asking for 100 takes just the 70 that are left,
    // and the last 10 find nothing.
    for (const Row& row : {Row{0, 0, 100}, Row{-5, 0, 100}, Row{30, 30, 70}, Row{100, 70, 0}, Row{10, 0, 0}}) {
        SCOPED_TRACE(row.amount);
        EXPECT_EQ(detector->ConsumePreAnimatedOfferwallCoins(row.amount), row.taken);
        EXPECT_EQ(detector->PreAnimatedOfferwallCoins(), row.left);
    }
    Answer(1200);
    detector->ClearPreAnimatedOfferwallCoins();
    EXPECT_EQ(detector->PreAnimatedOfferwallCoins(), 0);
}

// Uses the plain fixture, because the other one's SetUp already starts at 1,000 coins and this
// test needs a balance that was never stored.
class BackendCoinsDetectorFirstRunTest : public LedgerFixture {};

TEST_F(BackendCoinsDetectorFirstRunTest, OnAFreshInstallTheWholeFirstBalanceFlies) {
    storage->Initialize();
    ASSERT_EQ(storage->storedLastBalanceDisplayed.Value(), -1) << "never written";
    Open(other);
    // The stored -1 stands for no balance yet and is measured as 0, so the increase is 500 and not
    // 501.
    Answer(500);
    ASSERT_EQ(queue->Entries().size(), 1u);
    EXPECT_EQ(queue->Entries().front().Amount, 500);
    EXPECT_EQ(queue->Entries().front().Source, RewardSource::Backend);
    EXPECT_EQ(queue->Entries().front().BalanceBeforeReserve, 0);
    EXPECT_TRUE(detector->IsInitialized());
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), 500);
}

}  // namespace
}  // namespace trelvik::ledgertest
