/*
 * The section listens to the watch button and to the special offer. UpdateView is the full refresh
 * and reads the offer anew; OnStateChanged takes the state from its event and leaves visibility
 * alone. Both do nothing while the button is watching an ad, so the look is held for that time.
 * The end of an ad, by reward, skip or failure, asks for a full refresh to catch up with what was
 * held back. Button subscriptions last from OnEnable to OnDisable.
 */
#include "app/ads/AdContainerView.h"

#include <cstdio>
#include <limits>

#include "app/ads/AdButtonStateView.h"
#include "app/ads/AdCooldownTimerView.h"
#include "app/ads/AdRewardHandler.h"
#include "app/ads/RewardedAdButton.h"
#include "app/ads/TR_AdsSystem.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/ads/specialoffer/UI_AdCoinRewardText.h"
#include "app/backend/Server.h"
#include "app/balance/UI_Balance.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

namespace {

void LogAnalytics(const char* event) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(event);
}

}  // namespace

std::string AdContainerView::FormatTime(int seconds) {
    if (seconds <= 0) return "";
    const std::string prefix = LocalizationSystem::Localize("ads_next_video_in");
    char buffer[64];
    // For 3725 seconds this gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, so " 01h 02m 05s";
    // 75 seconds has no hours and gives " 01m 15s".
    const int hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    if (hours > 0)
        std::snprintf(buffer, sizeof buffer, " %02dh %02dm %02ds", hours, minutes, rest);
    else
        std::snprintf(buffer, sizeof buffer, " %02dm %02ds", minutes, rest);
    return prefix + buffer;
}

bool AdContainerView::OfferIsActive() const {
    return _currentState == AdDisplayState::Active || _currentState == AdDisplayState::NotReady;
}

bool AdContainerView::CanSwitchStates() const {
    // Without a button there is no ad to wait for, so the state may change freely.
    auto* button = _rewardedAdButton.Get();
    return !button || !button->IsWatchingAd();
}

void AdContainerView::FindReferences() {
    // Only missing references are searched for; what the designer has bound is kept.
    if (!_rewardedAdButton.Get())
        if (auto* found = Object().GetComponentInChildren<RewardedAdButton>(true)) _rewardedAdButton = engine::RefTo(found);
    if (!_adButtonStateView.Get())
        if (auto* found = Object().GetComponentInChildren<AdButtonStateView>(true))
            _adButtonStateView = engine::RefTo(found);
}

void AdContainerView::OnEnable() {
    _isActivated = true;
    FindReferences();
    // Clearing before subscribing keeps a repeated enable from handling one button event twice.
    _buttonSubscriptions.clear();
    if (auto* button = _rewardedAdButton.Get()) {
        _buttonSubscriptions.push_back(button->OnAdBlocked.SubscribeScoped([this] { Shake(); }));
        _buttonSubscriptions.push_back(button->OnAdLoading.SubscribeScoped([this] { SetStateViewLoading(true); }));
        _buttonSubscriptions.push_back(button->OnAdStarted.SubscribeScoped([this] {
            SetStateViewLoading(false);
            UpdateView();
        }));
        _buttonSubscriptions.push_back(
            button->OnRewardReceived.SubscribeScoped([this](int amount) { OnRewardReceived(amount); }));
        _buttonSubscriptions.push_back(button->OnAdSkipped.SubscribeScoped([this] { OnAdEnded(); }));
        _buttonSubscriptions.push_back(button->OnAdFailed.SubscribeScoped([this] { OnAdEnded(); }));
    }
    _offer.Follow();
    // The button's events are not heard while the section is disabled, so a loading look from
    // before could have missed its end.
    SetStateViewLoading(false);
    UpdateView();
}

void AdContainerView::OnDisable() {
    _isActivated = false;
    _buttonSubscriptions.clear();
    _offer.Reset();
}

void AdContainerView::OnDestroy() {
    _buttonSubscriptions.clear();
    _offer.Reset();
    // The shake's completion writes to this object, so the tween must not outlive it.
    _shakeTween.Kill();
    ComplexComponent::OnDestroy();
}

void AdContainerView::OnApplicationPause(bool paused) {
    // The offer's state and remaining time may have moved on in the background, so both are read
    // again on return.
    if (!paused) UpdateView();
}

void AdContainerView::Update() {
    _offer.Follow();
    // The displayed event is sent once in this component's life. Until then the button is tested
    // on each update, since scrolling can bring it on screen without any event here.
    if (_isButtonDisplayedLogged) return;
    if (auto* button = _rewardedAdButton.Get();
        button && button->Object().ActiveInHierarchy() && RectTransformExtensions::IsVisibleInsideScreen(button->Object())) {
        _isButtonDisplayedLogged = true;
        LogAnalytics("ads_button_displayed");
    }
}

void AdContainerView::Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions) {
    subscriptions.push_back(offer.OnVisibilityChanged.SubscribeScoped([this](bool) { UpdateView(); }));
    subscriptions.push_back(
        offer.OnStateChanged.SubscribeScoped([this](AdDisplayState state) { OnStateChanged(state); }));
    subscriptions.push_back(offer.OnTimerTick.SubscribeScoped([this](int) { UpdateTimer(); }));
}

void AdContainerView::UpdateView() {
    if (!CanSwitchStates()) return;
    engine::Node* container = _container.Get();
    auto* offer = AdSpecialOfferService::Instance();
    if (!offer || !offer->IsVisible()) {
        if (container) container->SetActive(false);
        return;
    }
    if (!_isButtonActiveLogged) {
        // Sent at the first refresh that finds the offer visible, whether or not the offer is in
        // an active state.
        _isButtonActiveLogged = true;
        LogAnalytics("ads_button_active");
    }
    // The state must be stored before the two calls below, which read _currentState and not the
    // offer's own state.
    _currentState = offer->CurrentState();
    UpdateTimer();
    UpdateLook();
    // The configuration has the last word: a visible offer still leaves the container hidden when
    // the section is turned off there.
    if (container) container->SetActive(IsEnabledByConfig());
}

void AdContainerView::OnStateChanged(AdDisplayState state) {
    if (!CanSwitchStates()) return;
    _currentState = state;
    UpdateTimer();
    UpdateLook();
}

void AdContainerView::UpdateTimer() {
    if (auto* view = _cooldownTimerView.Get()) {
        // A bound timer view replaces the section's own timer text, which is then left untouched.
        view->RefreshView();
        return;
    }
    engine::Text* text = _timerText.Get();
    engine::Node* container = _timerContainer.Get();
    if (!text || !container) return;
    auto* offer = AdSpecialOfferService::Instance();
    const int seconds = offer ? offer->RemainingSeconds() : 0;
    const bool counting = _currentState == AdDisplayState::CooldownTimer || _currentState == AdDisplayState::RegenTimer;
    // Both conditions are needed: a remaining time outside a cooldown or regeneration is not
    // shown, nor is a countdown that has reached 0.
    container->SetActive(counting && seconds > 0);
    text->text = FormatTime(seconds);
}

void AdContainerView::UpdateLook() {
    auto* offer = AdSpecialOfferService::Instance();
    // ClaimAdReward applies the same multiplier, so the figure shown and the coins claimed agree
    // for the same base amount.
    const int coins = AdRewardHandler::GetMultipliedReward(offer ? offer->CoinsReward() : 0);
    const bool active = OfferIsActive();
    if (engine::Text* text = _coinsText.Get()) {
        text->Object().Rect().anchoredPosition.y = active ? _activeCoinYOffset : _inactiveCoinYOffset;
        text->text = UI_AdCoinRewardText::FormatReward(coins, active ? _activeCoinIcon : _inactiveCoinIcon);
        text->color = active ? _activeCoinColor : _inactiveCoinColor;
    }
    if (engine::Node* title = _titleRectTransform.Get())
        title->Rect().anchoredPosition.y = active ? _activeDescriptionYOffset : _inactiveDescriptionYOffset;
    auto* button = _rewardedAdButton.Get();
    if (button) button->SetEnabled(active && !button->IsWatchingAd(), false);
    if (auto* view = _adButtonStateView.Get()) view->SetActiveState(active);
}

void AdContainerView::SetStateViewLoading(bool loading) {
    if (auto* view = _adButtonStateView.Get()) view->SetLoadingState(loading);
}

void AdContainerView::Shake() {
    auto* view = _adButtonStateView.Get();
    if (!view || !view->ButtonImage()) return;
    engine::Node& node = view->Object();
    // The resting position is recorded only when no shake is running. On a second tap the node is
    // off its place: resting at x 10 and caught at x 17, it must restart from 10, or repeated taps
    // would make it drift.
    if (_shakeTween.IsActive())
        _shakeTween.Kill();
    else
        _shakeStartPosition = node.Rect().anchoredPosition;
    node.Rect().anchoredPosition = _shakeStartPosition;
    _shakeTween = engine::Tweens::ShakeAnchorPos(node, kShakeSeconds, {kShakeStrength, kShakeStrength}, kShakeVibrato, 90,
                                                 true);
    _shakeTween.SetLink(*this).OnComplete([this, &node] {
        node.Rect().anchoredPosition = _shakeStartPosition;
        _shakeTween = {};
    });
}

void AdContainerView::OnRewardReceived(int amount) {
    SetStateViewLoading(false);
    // An amount of 0 or less claims nothing, but the look is still refreshed below. The amount
    // passed on is the one before the multiplier.
    if (amount > 0) {
        auto* button = _rewardedAdButton.Get();
        AdRewardHandler::ClaimAdReward(amount, this, button ? button->Placement : std::string());
    }
    // The refresh runs later, when the section may be gone. The life record is captured by value
    // so that it can be asked before this object is touched.
    auto life = Life();
    Dispatcher::RunOnMain([this, life] {
        if (life->target) UpdateView();
    });
}

void AdContainerView::OnAdEnded() {
    // The pending ad reward stays: the reward claim keeps it for the claims
    // still waiting and clears it itself.
    SetStateViewLoading(false);
    // IsCommonEligible refuses interstitials while this flag is set, so leaving it on after a
    // skipped or failed video would hold them back.
    if (auto* ads = TR_AdsSystem::Instance()) ads->DisplayingAd = false;
    UpdateView();
}

engine::Vector3 AdContainerView::GetSourcePosition() {
    // Coins fly from the section only while it can be seen. Otherwise they start at the balance
    // counter's source, and with neither at the zero vector.
    if (engine::Node* container = _container.Get();
        container && container->ActiveInHierarchy() && RectTransformExtensions::IsVisibleInsideScreen(*container))
        return RectTransformExtensions::WorldPosition(*container);
    if (UI_Balance* counter = UI_Balance::Active)
        if (engine::Node* from = counter->SourcePosition()) return RectTransformExtensions::WorldPosition(*from);
    return {};
}

float AdContainerView::GetSortingScore() const {
    // A missing server, status answer or rank list, or a list without this app, falls through to
    // the default below. With duplicate entries the first one counts.
    if (auto* server = Server::Instance())
        if (const auto& status = server->ResponseCheckStatus(); status && status->game_ranks)
            for (const auto& rank : *status->game_ranks)
                if (rank.bundle_id == ApplicationInfo::Identifier()) return static_cast<float>(rank.rank);
    return std::numeric_limits<float>::max();
}

void AdContainerView::SetSortOrder(int order) {
    if (engine::Node* container = _container.Get()) container->SetSiblingIndex(order);
}

HomeScreenSortingList::PlacementSelector AdContainerView::GetPlacementSelector() const {
    // The selector captures nothing, so it may be kept longer than this section.
    return [](const HomeScreenSortingList& list) { return list.ads_placement; };
}

}  // namespace trelvik
