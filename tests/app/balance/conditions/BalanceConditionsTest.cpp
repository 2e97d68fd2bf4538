/*
 * Tests the conditions for a zero balance, an initial balance and an enabled goal. IsMet reads the
 * current state when it is called, while OnChanged is raised only for a condition that was given
 * Init and not yet Destroy. An answer therefore goes in as two steps: SetData on the cashout
 * controller changes the state, and FireUpdate on the server announces it. The tests also follow
 * listener counts, since the balance conditions share one subscription among their users and the
 * goal condition does not.
 */
#include <gtest/gtest.h>

#include "app/balance/conditions/BalanceConditions.h"
#include "engine/tween/Ease.h"
#include "tests/app/cashout/CashoutTestSupport.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

class BalanceConditions : public CashoutTest {
protected:
    void SetUp() override {
        CashoutTest::SetUp();
        BuildCashout();
    }
};

TEST_F(BalanceConditions, AreNotMetBeforeTheFirstBalanceAnswerAndMetAfterAnAnswerOfZero) {
    Condition_BalanceZero zero;
    Condition_BalanceIsInitial initial;
    // The balance has no answer behind it yet, and that must not pass for a real balance of 0.
    EXPECT_FALSE(zero.IsMet());
    EXPECT_FALSE(initial.IsMet());

    cashout->SetData(Answer(0, 0.0f));
    EXPECT_TRUE(zero.IsMet());
    EXPECT_TRUE(initial.IsMet());

    cashout->SetData(Answer(40, 0.0f));
    EXPECT_FALSE(zero.IsMet());
    EXPECT_FALSE(initial.IsMet());
}

TEST_F(BalanceConditions, TheInitialBalanceIsNotMetWhileACountUpRunsAndIsAnnouncedWhenItEnds) {
    Condition_BalanceIsInitial initial;
    Condition_BalanceZero zero;
    int raised = 0;
    auto counting = CountChanges(initial, raised);
    initial.Init();
    cashout->SetData(Answer(0, 0.0f));
    server->FireUpdate();
    EXPECT_GE(raised, 1);

    balance->AnimateDisplayedBalance(0, 0.5f, engine::Ease::Linear, 30);
    EXPECT_FALSE(initial.IsMet()) << "a count-up runs";
    EXPECT_TRUE(zero.IsMet()) << "the zero balance does not look at the count-up";
    bool metWhenAnnounced = false;
    // Reading the condition inside the event shows that the count-up already counts as over when
    // listeners are told. A listener that asked too early would keep a stale false.
    auto reading = initial.OnChanged.SubscribeScoped([&] { metWhenAnnounced = initial.IsMet(); });
    // No SetData or FireUpdate happens in this second, so the announcement can come only from the
    // count-up.
    world->RunFor(1);
    EXPECT_FALSE(balance->IsTweening());
    EXPECT_TRUE(metWhenAnnounced) << "the end of the count-up is announced, with no balance answer";
    initial.Destroy();
}

// Both balance conditions count their users: a second user's Init adds no
// subscription, and the first user's Destroy does not silence the second.
TEST_F(BalanceConditions, TheCountedConditionsKeepHearingAnswersForTheirRemainingUser) {
    Condition_BalanceZero zero;
    Condition_BalanceIsInitial initial;
    // Other systems may already listen, so the counts below are compared with this starting
    // number.
    const auto before = server->OnBalanceUpdate.ListenerCount();
    for (BaseCondition* condition : std::initializer_list<BaseCondition*>{&zero, &initial}) {
        SCOPED_TRACE(condition == &zero ? "zero" : "initial");
        int raised = 0;
        auto counting = CountChanges(*condition, raised);
        condition->Init();
        condition->Init();
        EXPECT_EQ(server->OnBalanceUpdate.ListenerCount(), before + 1);
        // One of two users leaves, so the next update must still raise the event. After the second
        // Destroy the count stays at 1.
        condition->Destroy();
        server->FireUpdate();
        EXPECT_EQ(raised, 1);
        condition->Destroy();
        server->FireUpdate();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(server->OnBalanceUpdate.ListenerCount(), before);
    }
    // The initial balance condition also hears the count-up, and that subscription must be gone as
    // well.
    EXPECT_EQ(balance->OnAnimatedValueChanged.ListenerCount(), 0u);
}

TEST_F(BalanceConditions, TheGoalFollowsTheAnswerUnlessTheConfigurationHidesIt) {
    Condition_GoalEnabled goal;
    EXPECT_FALSE(goal.IsMet()) << "no answer yet";
    int raised = 0;
    auto counting = CountChanges(goal, raised);
    // Unlike the balance conditions, this one does not count users. Two Inits make one update
    // raise the event twice, and after one Destroy the next update adds one more, giving 3.
    goal.Init();
    goal.Init();
    BalanceData answer = Answer(10, 0.0f);
    cashout->SetData(answer);
    server->FireUpdate();
    EXPECT_EQ(raised, 2) << "one subscription per Init";
    EXPECT_TRUE(goal.IsMet());
    // The setting is read on each IsMet call, so it takes effect with no new answer or update.
    config->hide_goal_home_screen.value = true;
    EXPECT_FALSE(goal.IsMet());
    config->hide_goal_home_screen.value = false;
    answer.coin_goal_enabled = false;
    cashout->SetData(answer);
    EXPECT_FALSE(goal.IsMet());

    goal.Destroy();
    server->FireUpdate();
    EXPECT_EQ(raised, 3);
    goal.Destroy();
    // This is one Destroy more than there were Inits, and it must do no harm.
    goal.Destroy();
    server->FireUpdate();
    EXPECT_EQ(raised, 3);
}

TEST_F(BalanceConditions, AnswerFalseWithoutTheCashoutControllerAndLetGoOfSystemsGoneSince) {
    Condition_BalanceZero zero;
    Condition_GoalEnabled goal;
    zero.Init();
    goal.Init();
    cashout->SetData(Answer(0, 0.0f));
    world->Destroy(&cashout->Object());
    world->Destroy(&server->Object());
    // Destroy takes effect with the frame, so one has to run before the controller and server are
    // really gone.
    world->RunFrame();
    EXPECT_FALSE(zero.IsMet());
    EXPECT_FALSE(goal.IsMet());
    // The conditions still hold subscriptions to a server that no longer exists, and giving them
    // up must not reach into it.
    zero.Destroy();
    goal.Destroy();
}

}  // namespace
}  // namespace trelvik::testing
