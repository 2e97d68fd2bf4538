/*
 * Checks the routine that flies the goal bonus: a goal bar raises ShouldShowGoalAnimation,
 * ShowGoalMessage starts the routine, and the routine requests the reward, leaves it to another
 * party or gives up after 60 seconds. The tests bring the ledger to rest with AnswerAtRest, start
 * the message, move the virtual clock and then look at requests, bursts, log lines, bar flags and
 * reserved coins. The bars, the balance and the task animation state are shared by the parties, so
 * the order in which a test sets them decides the routine's path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/balance/BackendCoinsDetector.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "tests/app/balance/GoalAnimationTestSupport.h"

namespace trelvik::goaltest {
namespace {

// Adds nothing but a suite name. The table rows below take it by reference, so their lambdas reach
// the fixture through its public members.
class GoalAnimationTest : public GoalAnimationFixture {};

TEST_F(GoalAnimationTest, OnTheHomeScreenTheBonusFliesFromTheGoalBarAndTheLedgerSettles) {
    // A total of 1050 lies past the default target of 1000. AnswerAtRest also empties the event
    // and burst records, so what is counted later comes from the steps that follow it.
    AnswerAtRest(1050, 50);
    // Another feature holds coins of its own while the bonus flies.
    balance->ReserveCoins(30);
    goalBar->ShouldShowGoalAnimation = true;
    ShowGoalMessage();
    ASSERT_TRUE(RunToQuiet());

    EXPECT_EQ(events.requested, (std::vector<std::pair<int, RewardSource>>{{50, RewardSource::Goal}}));
    ASSERT_EQ(burstSources.size(), 1u);
    EXPECT_EQ(burstSources[0], goalBar->GetGoalSourcePosition());
    EXPECT_TRUE(FlagsClear(*goalBar));
    EXPECT_EQ(balance->Reserved(), 30) << "the bonus gives back only what it held itself";
    // The test returns its own 30 here; only with nothing reserved is the displayed balance
    // expected to equal the total of 1050.
    balance->ReleaseCoins(30);
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(balance->Displayed(), balance->Total());
}

TEST_F(GoalAnimationTest, FromAnotherScreenTheHomeScreenOpensFirstThenTheBonusFlies) {
    AnswerAtRest(1050, 50);
    Open(other);
    ASSERT_EQ(UI_BalanceGoalController::Active, otherGoalBar);
    // The flag goes up on the second screen's bar, the active one at this moment, yet the burst
    // has to start from the home bar.
    otherGoalBar->ShouldShowGoalAnimation = true;
    ShowGoalMessage();
    world->RunFrames(2);
    EXPECT_EQ(ui->ActiveState(), &home);
    EXPECT_EQ(UI_BalanceGoalController::Active, goalBar);
    const double opened = world->Time();
    ASSERT_TRUE(RunToQuiet());
    EXPECT_LT(world->Time() - opened, 10) << "the bonus flies once the home screen is in, not at the source's deadline";

    EXPECT_EQ(GoalRequests(), 1);
    ASSERT_EQ(burstSources.size(), 1u);
    EXPECT_EQ(burstSources[0], goalBar->GetGoalSourcePosition()) << "from the home screen's goal bar";
    // The fixture places the coin source at the bar's right-hand end, which is off the screen
    // while the screen slides in. A burst started too early would fail here.
    EXPECT_TRUE(RectTransformExtensions::IsOnScreen(*world, burstSources[0]));
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(balance->Displayed(), balance->Total());
}

TEST_F(GoalAnimationTest, TheBonusWaitsForARunningTaskRewardAnimation) {
    AnswerAtRest(1050, 50);
    goalBar->ShouldShowGoalAnimation = true;
    TasksAnimationsMessage::BeginAnimation();
    ShowGoalMessage();
    // Twenty seconds is well inside the 60-second limit, so the routine must still be waiting and
    // not have given up.
    world->RunFor(20);
    EXPECT_TRUE(events.requested.empty());
    EXPECT_TRUE(goalAnimation->IsProcessing());

    TasksAnimationsMessage::EndAnimation();
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(GoalRequests(), 1);
    EXPECT_TRUE(FlagsClear(*goalBar));
}

TEST_F(GoalAnimationTest, AfterSixtySecondsTheBarTakesItsReachedLookAndForgetsTheAnimation) {
    // The rows hold the routine at two different waits, each with its own warning: a task
    // animation left running, and a visual goal of 5000 that a total of 1050 does not reach.
    const struct {
        const char* name;
        std::function<void(GoalAnimationTest&)> block;
        const char* warning;
    } rows[] = {
        {"a task animation that never ends", [](GoalAnimationTest&) { TasksAnimationsMessage::BeginAnimation(); },
         "[GoalAnim] ProcessGoalReward timed out (60s), setting goal reached state directly"},
        {"a visual goal the counter never reaches",
         [](GoalAnimationTest& t) { t.goalBar->EnsureVisualGoalTracking(5000, nullptr); },
         "[GoalAnim] Timed out waiting for visual goal (60s), setting goal reached state directly"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        AnswerAtRest(1050, 50);
        goalBar->ShouldShowGoalAnimation = true;
        // Marks the goal as reached, then puts the not-reached look back by hand. When the reached
        // look returns later, it is the timeout that brought it.
        goalBar->SetGoalReachedState();
        goalBar->_goalReachedContainer->SetActive(false);
        goalBar->_goalNotReachedContainer->SetActive(true);
        row.block(*this);
        ShowGoalMessage();

        // 59 seconds and then 2 more put the checks on either side of the 60-second limit.
        world->RunFor(59);
        EXPECT_TRUE(goalAnimation->IsProcessing());
        EXPECT_FALSE(Reached(*goalBar));
        world->RunFor(2);
        EXPECT_FALSE(goalAnimation->IsProcessing());
        EXPECT_TRUE(Reached(*goalBar));
        EXPECT_TRUE(FlagsClear(*goalBar));
        // The severity must be given, because Logged looks only at Debug lines by default.
        EXPECT_TRUE(Logged(row.warning, LogSeverity::Warning));
        EXPECT_TRUE(events.requested.empty());
        EXPECT_EQ(balance->Reserved(), 0);
    }
}

TEST_F(GoalAnimationTest, NothingIsRequestedWhenTheBonusIsFlownElsewhereAndTheFlagsStillClear) {
    const struct {
        const char* name;
        std::function<void(GoalAnimationTest&)> before, after;
        int goalRequests;  // the ones the other party made
        const char* decision;
    } rows[] = {
        {"a callback handles the bonus once the counter passes the goal",
         [](GoalAnimationTest& t) { t.goalBar->EnsureVisualGoalTracking(1100, [] {}); },
         [](GoalAnimationTest& t) {
             // The counter still stands at 1050 when the message starts; this half-second count-up
             // to 1100 crosses the tracked goal. The callback is empty, so taking over the bonus
             // leads to no goal request at all.
             t.balance->SetTotal(1100);
             t.balance->AnimateDisplayedBalance(1100, 0.5f, engine::Ease::Linear);
         },
         0, "[GoalAnim] rewardHandledByCallback=True alreadyRequestedByDetector=False"},
        {"the backend coins detector requested it",
         [](GoalAnimationTest& t) {
             // The fixture destroys its own detector, so this row has to add one before it can
             // make the request.
             t.world->Build([&] { t.world->CreateObject("Detector")->AddComponent<BackendCoinsDetector>(); });
             t.world->RunFrame();
             BackendCoinsDetector::Instance()->RequestGoalBonusIfNeeded(1000, 50);
             ASSERT_TRUE(BackendCoinsDetector::Instance()->IsGoalRewardRequested());
             // The bar asks for the animation without a callback of its own.
             t.goalBar->ClearGoalAnimationFlag();
             t.goalBar->ShouldShowGoalAnimation = true;
         },
         [](GoalAnimationTest&) {}, 1, "[GoalAnim] rewardHandledByCallback=False alreadyRequestedByDetector=True"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        AnswerAtRest(1050, 50);
        // The first step settles who owns the bonus before the routine starts; the second moves
        // the counter while the routine is already running. A fatal assertion inside either lambda
        // leaves only that lambda, not the test.
        row.before(*this);
        ShowGoalMessage();
        row.after(*this);
        ASSERT_TRUE(RunToQuiet());
        EXPECT_TRUE(Logged(row.decision));
        EXPECT_FALSE(Logged("[GoalAnim] Requesting reward"));
        EXPECT_EQ(GoalRequests(), row.goalRequests);
        EXPECT_TRUE(FlagsClear(*goalBar));
        EXPECT_EQ(balance->Reserved(), 0);
        EXPECT_EQ(balance->Displayed(), balance->Total());
    }
}

TEST_F(GoalAnimationTest, AGoalRewardOfZeroOnlyClearsTheFlags) {
    AnswerAtRest(1050, 0);
    goalBar->ShouldShowGoalAnimation = true;
    ShowGoalMessage();
    ASSERT_TRUE(RunToQuiet());
    EXPECT_TRUE(events.requested.empty());
    EXPECT_TRUE(FlagsClear(*goalBar));
    EXPECT_EQ(balance->Reserved(), 0);
}

TEST_F(GoalAnimationTest, TheMessageStartsNothingWithoutAGoalAnimationAndNeverASecondRoutine) {
    AnswerAtRest(1050, 50);
    ShowGoalMessage();
    EXPECT_FALSE(goalAnimation->IsProcessing()) << "no goal animation is pending";

    goalBar->ShouldShowGoalAnimation = true;
    // The task animation keeps the first routine waiting, so the second message arrives while it
    // is still running. Ending the animation then lets one bonus through.
    TasksAnimationsMessage::BeginAnimation();
    ShowGoalMessage();
    ShowGoalMessage();
    TasksAnimationsMessage::EndAnimation();
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(GoalRequests(), 1) << "the bonus flies once";
    EXPECT_EQ(balance->Reserved(), 0);
}

TEST_F(GoalAnimationTest, AsASourceItIsOnOnlyWhileTheGoalBarShowsOnTheHomeScreen) {
    AnswerAtRest(1050, 50);
    EXPECT_TRUE(goalAnimation->IsActivated());
    EXPECT_EQ(goalAnimation->GetSourcePosition(), goalBar->GetGoalSourcePosition());
    Open(other);
    EXPECT_FALSE(goalAnimation->IsActivated()) << "another screen's goal bar";
    // With the home screen closed and this bar off, no bar is active, which is the case where the
    // position falls back to the zero vector.
    otherGoalBar->Deactivate();
    ASSERT_EQ(UI_BalanceGoalController::Active, nullptr);
    EXPECT_FALSE(goalAnimation->IsActivated());
    EXPECT_EQ(goalAnimation->GetSourcePosition(), engine::Vector3{}) << "no bar and no counter switched on";
}

}  // namespace
}  // namespace trelvik::goaltest
