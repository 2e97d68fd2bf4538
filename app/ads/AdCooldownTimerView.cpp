/*
 * RefreshView works everything out from the offer service and ignores the values that events
 * carry, so the order in which state, tick and visibility events arrive does not matter. Connect
 * refreshes once after subscribing, which shows a running countdown without waiting for the next
 * tick. AdContainerView also calls RefreshView when it holds this view.
 */
#include "app/ads/AdCooldownTimerView.h"

#include <cstdio>

#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

void AdCooldownTimerView::OnEnable() {
    _offer.Follow();
    // This also covers the case without an offer service, where the refresh hides the timer.
    RefreshView();
}

void AdCooldownTimerView::Update() { _offer.Follow(); }

void AdCooldownTimerView::OnDisable() { _offer.Reset(); }

void AdCooldownTimerView::OnDestroy() {
    _offer.Reset();
    ComplexComponent::OnDestroy();
}

void AdCooldownTimerView::Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions) {
    subscriptions.push_back(offer.OnStateChanged.SubscribeScoped([this](AdDisplayState) { RefreshView(); }));
    subscriptions.push_back(offer.OnTimerTick.SubscribeScoped([this](int) { RefreshView(); }));
    subscriptions.push_back(offer.OnVisibilityChanged.SubscribeScoped([this](bool) { RefreshView(); }));
    RefreshView();
}

void AdCooldownTimerView::RefreshView() {
    auto* text = _timerText.Get();
    if (!text) return;
    auto* offer = AdSpecialOfferService::Instance();
    if (!offer) {
        Show(false);
        return;
    }
    const auto state = offer->CurrentState();
    const bool counting = state == AdDisplayState::CooldownTimer || state == AdDisplayState::RegenTimer;
    const bool shown =
        (!_requireAdOfferVisibility || offer->IsVisible()) && offer->RemainingSeconds() > 0 && counting;
    if (shown) text->SetText(FormatCooldownTime(offer->RemainingSeconds()));
    Show(shown);
}

void AdCooldownTimerView::Show(bool shown) {
    auto* container = _timerContainer.Get();
    // The view does not deactivate its own object: OnDisable would then drop the subscriptions
    // that bring the timer back. In that case only the text is switched off.
    if (container && container != &Object()) container->SetActive(shown);
    if (auto* text = _timerText.Get()) text->SetEnabled(shown);
}

std::string AdCooldownTimerView::FormatCooldownTime(int seconds) const {
    if (seconds <= 0) return {};
    const std::string prefix = LocalizationSystem::Localize(_prefixLocalizationKey) + "\n";
    char time[48];
    // 3725 seconds is 62 whole minutes, and 62 % 60 leaves 2 beside the 1 hour.
    const int hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0)
        std::snprintf(time, sizeof time, " %02dh %02dm %02ds", hours, minutes, rest);
    else
        std::snprintf(time, sizeof time, " %02dm %02ds", minutes, rest);
    return prefix + time;
}

}  // namespace trelvik
