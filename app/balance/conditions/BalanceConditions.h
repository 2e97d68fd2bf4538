#pragma once

#include "app/ui/conditions/PerInitSubscribedCondition.h"
#include "app/ui/conditions/UserCountedCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

// The goal bar applies: the cashout controller exists, "hide_goal_home_screen"
// is not true and the last balance answer enabled the goal. Re-asked on
// Server::OnBalanceUpdate, one subscription per Init.
class Condition_GoalEnabled : public PerInitSubscribedCondition {
public:
    bool IsMet() const override;

protected:
    engine::Event<>* Source() const override;
};

// Re-asked on every balance answer (Server::OnBalanceUpdate), subscribed
// once while it has users.
class BalanceAnswerCondition : public UserCountedCondition {
protected:
    void SubscribeSources() override;
    void UnsubscribeSources() override;

private:
    engine::ScopedSubscription _onBalanceUpdate;
};

// A balance answer has come and the balance is 0.
class Condition_BalanceZero : public BalanceAnswerCondition {
public:
    bool IsMet() const override;
};

// A balance answer has come and the counter stands at its initial 0: the
// balance service is missing, or its total is 0 and no count-up runs. Also
// re-asked when the animated value moves, whose last move comes after a
// count-up ends.
class Condition_BalanceIsInitial : public BalanceAnswerCondition {
public:
    bool IsMet() const override;

protected:
    void SubscribeSources() override;
    void UnsubscribeSources() override;

private:
    engine::ScopedSubscription _onAnimatedValueChanged;
};

}  // namespace trelvik
