#include "app/ads/AdCooldownTimerView.h"

#include <cstdio>

#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

void AdCooldownTimerView::OnEnable() {
    Subscribe();
    RefreshView();
}

void AdCooldownTimerView::Update() {
    if (!_isSubscribed || AdSpecialOfferService::Instance() != _subscribedService) Subscribe();
}

void AdCooldownTimerView::OnDisable() {
    Unsubscribe();
}

void AdCooldownTimerView::OnDestroy() {
    Unsubscribe();
    ComplexComponent::OnDestroy();
}

void AdCooldownTimerView::Subscribe() {
    auto* offer = AdSpecialOfferService::Instance();
    if (_isSubscribed && offer == _subscribedService) return;
    Unsubscribe();
    if (!offer) return;
    _stateSubscription = offer->OnStateChanged.SubscribeScoped([this](AdDisplayState) { RefreshView(); });
    _tickSubscription = offer->OnTimerTick.SubscribeScoped([this](int) { RefreshView(); });
    _visibilitySubscription = offer->OnVisibilityChanged.SubscribeScoped([this](bool) { RefreshView(); });
    _isSubscribed = true;
    _subscribedService = offer;
    RefreshView();
}

void AdCooldownTimerView::Unsubscribe() {
    _stateSubscription.Reset();
    _tickSubscription.Reset();
    _visibilitySubscription.Reset();
    _isSubscribed = false;
    _subscribedService = nullptr;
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
    if (container && container != &Object()) container->SetActive(shown);
    if (auto* text = _timerText.Get()) text->SetEnabled(shown);
}

std::string AdCooldownTimerView::FormatCooldownTime(int seconds) const {
    if (seconds <= 0) return {};
    const std::string prefix = LocalizationSystem::Localize(_prefixLocalizationKey) + "\n";
    char time[48];
    const int hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0)
        std::snprintf(time, sizeof time, " %02dh %02dm %02ds", hours, minutes, rest);
    else
        std::snprintf(time, sizeof time, " %02dm %02ds", minutes, rest);
    return prefix + time;
}

}  // namespace trelvik
