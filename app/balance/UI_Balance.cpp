#include "app/balance/UI_Balance.h"

#include <string>

#include "app/ads/AdContainerView.h"
#include "app/balance/BalanceService.h"
#include "app/balance/CoinsAnimationController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/utils/BalanceUtility.h"
#include "app/core/utils/RectTransformExtensions.h"

namespace trelvik {

void UI_Balance::Activate() {
    if (IsActive()) return;
    UIBehaviourComponent::Activate();
    if (auto* balance = BalanceService::Instance()) {
        _displayedChanged = balance->OnDisplayedBalanceChanged.SubscribeScoped(
            [this](std::int32_t value) { OnDisplayedBalanceChanged(value); });
        _animatedChanged =
            balance->OnAnimatedValueChanged.SubscribeScoped([this](std::int32_t value) { OnAnimatedValueChanged(value); });
        std::int32_t shown = balance->IsTweening()                                                  ? balance->CurrentAnimatedValue()
                             : balance->Reserved() <= 0 || balance->CurrentAnimatedValue() <= 0 ? balance->Displayed()
                                                                                                 : balance->CurrentAnimatedValue();
        Show(shown);
    }
    if (Active && Active != this) Active->Deactivate();
    Active = this;
    TrelvikLogger::Log([this] {
        auto* coins = CoinsAnimationController::Instance();
        engine::Vector3 dest = GetDestinationPosition();
        return "[UI_Balance] Activate: " + Object().Name() + " dest=(" + std::to_string(dest.x) + ", " +
               std::to_string(dest.y) + ") screen=" + PendingRewardsQueue::ActiveStateName() +
               " coinsAnimating=" + (coins ? (coins->IsAnimating() ? "true" : "false") : "null");
    });
    RedirectInFlightCoins();
}

void UI_Balance::Deactivate() {
    if (!IsActive()) return;
    UIBehaviourComponent::Deactivate();
    _displayedChanged.Reset();
    _animatedChanged.Reset();
    if (Active == this) Active = nullptr;
}

void UI_Balance::OnDestroy() {
    Deactivate();
    if (Active == this) Active = nullptr;
    UIBehaviourComponent::OnDestroy();
}

engine::Vector3 UI_Balance::GetDestinationPosition() const {
    if (auto* target = _targetPosition.Get()) return RectTransformExtensions::WorldPosition(*target);
    return {};
}

void UI_Balance::RedirectInFlightCoins() {
    auto* coins = CoinsAnimationController::Instance();
    if (!coins || !coins->IsAnimating()) return;
    engine::Vector3 dest = GetDestinationPosition();
    if (dest.x * dest.x + dest.y * dest.y + dest.z * dest.z < 1e-10f) return;
    coins->RedirectActiveParticlesToTarget(dest);
}

void UI_Balance::OnDisplayedBalanceChanged(std::int32_t newDisplayedBalance) {
    auto* balance = BalanceService::Instance();
    if (balance && balance->IsTweening()) return;
    if (auto* queue = PendingRewardsQueue::Instance(); queue && (queue->IsVisuallyAnimating() || queue->IsBusy()))
        return;
    if (AdContainerView::GetTotalPendingAdRewards() > 0) return;
    Show(newDisplayedBalance);
}

void UI_Balance::OnAnimatedValueChanged(std::int32_t animatedValue) { Show(animatedValue); }

void UI_Balance::Show(std::int32_t value) {
    if (auto* text = _balanceText.Get()) text->SetText(BalanceUtility::FormatBalance(value));
}

}  // namespace trelvik
