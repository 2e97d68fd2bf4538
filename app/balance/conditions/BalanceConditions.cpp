/*
 * Answers yes-or-no questions about the coin balance and goal from the current controller, config
 * and balance service, storing no result of its own. The subscriptions only announce that an
 * answer may have changed; IsMet() works it out afresh.
 */
#include "app/balance/conditions/BalanceConditions.h"

#include "app/backend/Server.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

namespace {
bool BalanceFetched() {
    auto* cashout = CashoutController::Instance();
    return cashout && cashout->BalanceFetched();
}
}  // namespace

engine::Event<>* Condition_GoalEnabled::Source() const {
    auto* server = Server::Instance();
    return server ? &server->OnBalanceUpdate : nullptr;
}

bool Condition_GoalEnabled::IsMet() const {
    auto* cashout = CashoutController::Instance();
    if (!cashout) return false;
    auto* remoteConfig = TR_RemoteConfigSystem::Instance();
    // A missing config does not hide the goal; the flag from the balance answer then decides
    // alone.
    if (remoteConfig && remoteConfig->hide_goal_home_screen.value) return false;
    return cashout->GoalEnabled();
}

void BalanceAnswerCondition::SubscribeSources() {
    if (auto* server = Server::Instance())
        _onBalanceUpdate = server->OnBalanceUpdate.SubscribeScoped([this] { RaiseChanged(); });
}

void BalanceAnswerCondition::UnsubscribeSources() {
    _onBalanceUpdate.Reset();
}

bool Condition_BalanceZero::IsMet() const {
    // BalanceFetched() is false without a controller, so the unchecked Instance() on the right
    // runs only when there is one.
    return BalanceFetched() && CashoutController::Instance()->Balance() == 0;
}

void Condition_BalanceIsInitial::SubscribeSources() {
    BalanceAnswerCondition::SubscribeSources();
    if (auto* balance = BalanceService::Instance())
        _onAnimatedValueChanged = balance->OnAnimatedValueChanged.SubscribeScoped([this](std::int32_t) { RaiseChanged(); });
}

void Condition_BalanceIsInitial::UnsubscribeSources() {
    BalanceAnswerCondition::UnsubscribeSources();
    _onAnimatedValueChanged.Reset();
}

bool Condition_BalanceIsInitial::IsMet() const {
    if (!BalanceFetched()) return false;
    auto* balance = BalanceService::Instance();
    // A total of 0 while a count is still running does not qualify; the tween has to end first.
    return !balance || (balance->Total() == 0 && !balance->IsTweening());
}

}  // namespace trelvik
