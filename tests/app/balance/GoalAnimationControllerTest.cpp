#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/backend/BackendCoinsDetector.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "tests/app/balance/GoalAnimationTestSupport.h"

namespace trelvik::goaltest {
namespace {

class GoalAnimationTest : public GoalAnimationFixture {};

TEST_F(GoalAnimationTest, OnTheHomeScreenTheBonusFliesFromTheGoalBarAndTheLedgerSettles) {
    AnswerAtRest(1050, 50);
    // Another feature holds coins of its own while the bonus flies.
    balance->ReserveCoins(30);
    homeBar->ShouldShowGoalAnimation = true;
    ShowGoalMessage();
    ASSERT_TRUE(RunToQuiet());

    EXPECT_EQ(requested, (std::vector<std::pair<int, RewardSource>>{{50, RewardSource::Goal}}));
    ASSERT_EQ(burstSources.size(), 1u);
    EXPECT_EQ(burstSources[0], homeBar->GetGoalSourcePosition());
    EXPECT_TRUE(FlagsClear(*homeBar));
    EXPECT_EQ(balance->Reserved(), 30) << "the bonus gives back only what it held itself";
    balance->ReleaseCoins(30);
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(balance->Displayed(), balance->Total());
}

TEST_F(GoalAnimationTest, FromAnotherScreenTheHomeScreenOpensFirstThenTheBonusFlies) {
    AnswerAtRest(1050, 50);
    Open(other);
    ASSERT_EQ(UI_BalanceGoalController::Active, otherBar);
    otherBar->ShouldShowGoalAnimation = true;
    ShowGoalMessage();
    world->RunFrames(2);
    EXPECT_EQ(ui->ActiveState(), &home);
    EXPECT_EQ(UI_BalanceGoalController::Active, homeBar);
    ASSERT_TRUE(RunToQuiet());

    EXPECT_EQ(GoalRequests(), 1);
    ASSERT_EQ(burstSources.size(), 1u);
    EXPECT_EQ(burstSources[0], homeBar->GetGoalSourcePosition()) << "from the home screen's goal bar";
    EXPECT_TRUE(RectTransformExtensions::IsOnScreen(*world, burstSources[0]));
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(balance->Displayed(), balance->Total());
}

TEST_F(GoalAnimationTest, TheBonusWaitsForARunningTaskRewardAnimation) {
    AnswerAtRest(1050, 50);
    homeBar->ShouldShowGoalAnimation = true;
    TasksAnimationsMessage::BeginAnimation();
    ShowGoalMessage();
    world->RunFor(20);
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(goal->IsProcessing());

    TasksAnimationsMessage::EndAnimation();
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(GoalRequests(), 1);
    EXPECT_TRUE(FlagsClear(*homeBar));
}

TEST_F(GoalAnimationTest, AfterSixtySecondsTheBarTakesItsReachedLookAndForgetsTheAnimation) {
    const struct {
        const char* name;
        std::function<void(GoalAnimationTest&)> block;
        const char* warning;
    } rows[] = {
        {"a task animation that never ends", [](GoalAnimationTest&) { TasksAnimationsMessage::BeginAnimation(); },
         "[GoalAnim] ProcessGoalReward timed out (60s), setting goal reached state directly"},
        {"a visual goal the counter never reaches",
         [](GoalAnimationTest& t) { t.homeBar->EnsureVisualGoalTracking(5000, nullptr); },
         "[GoalAnim] Timed out waiting for visual goal (60s), setting goal reached state directly"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        AnswerAtRest(1050, 50);
        homeBar->ShouldShowGoalAnimation = true;
        homeBar->SetGoalReachedState();
        homeBar->_goalReachedContainer->SetActive(false);
        homeBar->_goalNotReachedContainer->SetActive(true);
        row.block(*this);
        ShowGoalMessage();

        world->RunFor(59);
        EXPECT_TRUE(goal->IsProcessing());
        EXPECT_FALSE(Reached(*homeBar));
        world->RunFor(2);
        EXPECT_FALSE(goal->IsProcessing());
        EXPECT_TRUE(Reached(*homeBar));
        EXPECT_TRUE(FlagsClear(*homeBar));
        EXPECT_TRUE(Logged(row.warning, LogSeverity::Warning));
        EXPECT_TRUE(requested.empty());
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
         [](GoalAnimationTest& t) { t.homeBar->EnsureVisualGoalTracking(1100, [] {}); },
         [](GoalAnimationTest& t) {
             t.balance->SetTotal(1100);
             t.balance->AnimateDisplayedBalance(1100, 0.5f, engine::Ease::Linear);
         },
         0, "[GoalAnim] rewardHandledByCallback=True alreadyRequestedByDetector=False"},
        {"the backend coins detector requested it",
         [](GoalAnimationTest& t) {
             t.world->Build([&] { t.world->CreateObject("Detector")->AddComponent<BackendCoinsDetector>(); });
             t.world->RunFrame();
             BackendCoinsDetector::Instance()->RequestGoalBonusIfNeeded(1000, 50);
             ASSERT_TRUE(BackendCoinsDetector::Instance()->IsGoalRewardRequested());
             // The bar asks for the animation without a callback of its own.
             t.homeBar->ClearGoalAnimationFlag();
             t.homeBar->ShouldShowGoalAnimation = true;
         },
         [](GoalAnimationTest&) {}, 1, "[GoalAnim] rewardHandledByCallback=False alreadyRequestedByDetector=True"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        AnswerAtRest(1050, 50);
        row.before(*this);
        ShowGoalMessage();
        row.after(*this);
        ASSERT_TRUE(RunToQuiet());
        EXPECT_TRUE(Logged(row.decision));
        EXPECT_FALSE(Logged("[GoalAnim] Requesting reward"));
        EXPECT_EQ(GoalRequests(), row.goalRequests);
        EXPECT_TRUE(FlagsClear(*homeBar));
        EXPECT_EQ(balance->Reserved(), 0);
        EXPECT_EQ(balance->Displayed(), balance->Total());
    }
}

TEST_F(GoalAnimationTest, AGoalRewardOfZeroOnlyClearsTheFlags) {
    AnswerAtRest(1050, 0);
    homeBar->ShouldShowGoalAnimation = true;
    ShowGoalMessage();
    ASSERT_TRUE(RunToQuiet());
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(FlagsClear(*homeBar));
    EXPECT_EQ(balance->Reserved(), 0);
}

TEST_F(GoalAnimationTest, TheMessageStartsNothingWithoutAGoalAnimationAndNeverASecondRoutine) {
    AnswerAtRest(1050, 50);
    ShowGoalMessage();
    EXPECT_FALSE(goal->IsProcessing()) << "no goal animation is pending";

    homeBar->ShouldShowGoalAnimation = true;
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
    EXPECT_TRUE(goal->IsActivated());
    EXPECT_EQ(goal->GetSourcePosition(), homeBar->GetGoalSourcePosition());
    Open(other);
    EXPECT_FALSE(goal->IsActivated()) << "another screen's goal bar";
    otherBar->Deactivate();
    ASSERT_EQ(UI_BalanceGoalController::Active, nullptr);
    EXPECT_FALSE(goal->IsActivated());
    EXPECT_EQ(goal->GetSourcePosition(), engine::Vector3{}) << "no bar and no counter switched on";
}

}  // namespace
}  // namespace trelvik::goaltest
