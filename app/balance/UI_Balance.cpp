/*
 * Shows the balance as text and gives flying coins their landing point. Activate subscribes to the
 * balance service, writes a starting value, takes over the shared Active pointer from the previous
 * counter and turns coins in flight towards itself. After that, two events feed Show: count-up
 * steps are written directly, while changes of the displayed balance pass only when no animation,
 * queued reward or pending ad reward is under way. Deactivate undoes the subscriptions and gives
 * up Active.
 */
#include "app/balance/UI_Balance.h"

#include <string>

#include "app/ads/AdContainerView.h"
#include "app/balance/BalanceService.h"
#include "app/balance/CoinsAnimationController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/sound/AudioSystem.h"
#include "app/core/utils/BalanceUtility.h"
#include "app/core/utils/RectTransformExtensions.h"

namespace trelvik {

namespace {

std::string PositionText(engine::Vector3 position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

// "true" or "false" while a coin animator exists, "null" without one.
std::string CoinsAnimatingText() {
    auto* coins = CoinsAnimationController::Instance();
    return coins ? (coins->IsAnimating() ? "true" : "false") : "null";
}

}  // namespace

void UI_Balance::Activate() {
    if (IsActive()) return;
    UIBehaviourComponent::Activate();
    if (auto* balance = BalanceService::Instance()) {
        _displayedChanged = balance->OnDisplayedBalanceChanged.SubscribeScoped(
            [this](std::int32_t value) { OnDisplayedBalanceChanged(value); });
        _animatedChanged =
            balance->OnAnimatedValueChanged.SubscribeScoped([this](std::int32_t value) { OnAnimatedValueChanged(value); });
        // Picks a start value that does not give away reserved coins. During a count-up it is the
        // current step. With 50 coins reserved and an animated value of 100, the counter starts at
        // 100; with nothing reserved, or no positive animated value yet, it starts at the
        // displayed balance.
        std::int32_t shown = balance->IsTweening()                                                  ? balance->CurrentAnimatedValue()
                             : balance->Reserved() <= 0 || balance->CurrentAnimatedValue() <= 0 ? balance->Displayed()
                                                                                                 : balance->CurrentAnimatedValue();
        Show(shown);
    }
    // The old counter is switched off before Active is set, so its own Deactivate clears the
    // pointer first and two counters never follow the service together.
    if (Active && Active != this) Active->Deactivate();
    Active = this;
    TrelvikLogger::Log([this] {
        return "[UI_Balance] Activate: " + Object().Name() + " dest=" + PositionText(GetDestinationPosition()) +
               " screen=" + PendingRewardsQueue::ActiveStateName() + " coinsAnimating=" + CoinsAnimatingText();
    });
    // Runs last, when this counter is already the active one, so coins launched towards the
    // previous counter land here.
    RedirectInFlightCoins();
}

void UI_Balance::Deactivate() {
    if (!IsActive()) return;
    TrelvikLogger::Log([this] {
        return "[UI_Balance] Deactivate: " + Object().Name() + " coinsAnimating=" + CoinsAnimatingText() +
               " screen=" + PendingRewardsQueue::ActiveStateName();
    });
    UIBehaviourComponent::Deactivate();
    _displayedChanged.Reset();
    _animatedChanged.Reset();
    // Another counter may have taken over already; its pointer must stay.
    if (Active == this) Active = nullptr;
}

void UI_Balance::OnDestroy() {
    Deactivate();
    // Deactivate returns early on an inactive counter, so the pointer is checked once more to keep
    // Active from outliving the object.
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
    TrelvikLogger::Log([this, dest] {
        auto* target = _targetPosition.Get();
        const bool onScreen = target && RectTransformExtensions::IsVisibleInsideScreen(*target);
        return "[UI_Balance] RedirectInFlightCoins: " + Object().Name() + " dest=" + PositionText(dest) +
               " onScreen=" + (onScreen ? "true" : "false");
    });
    // A squared length below 1e-10, that is a vector shorter than 0.00001, is taken as the zero
    // vector of a missing target. Without this check the coins would be sent to the world origin.
    if (dest.x * dest.x + dest.y * dest.y + dest.z * dest.z < 1e-10f) return;
    coins->RedirectActiveParticlesToTarget(dest);
}

void UI_Balance::OnDisplayedBalanceChanged(std::int32_t newDisplayedBalance) {
    auto* balance = BalanceService::Instance();
    // A refused change is dropped, not kept for later. Writing it during a count-up would show the
    // end value early, and the next step would make the number jump back.
    if (balance && balance->IsTweening()) return;
    // IsBusy also covers rewards that are queued but not yet flying, so the text does not run
    // ahead of their coins.
    if (auto* queue = PendingRewardsQueue::Instance(); queue && (queue->IsVisuallyAnimating() || queue->IsBusy()))
        return;
    if (AdContainerView::GetTotalPendingAdRewards() > 0) return;
    Show(newDisplayedBalance);
}

void UI_Balance::OnAnimatedValueChanged(std::int32_t animatedValue) {
    // Not guarded like the displayed change, because these steps are the animation itself.
    Show(animatedValue);
    AudioSystem::Play("coin_counter_update_sound");
}

void UI_Balance::Show(std::int32_t value) {
    if (auto* text = _balanceText.Get()) text->SetText(BalanceUtility::FormatBalance(value));
}

}  // namespace trelvik
