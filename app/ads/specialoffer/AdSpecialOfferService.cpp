/*
 * Works out once a second, and on the events that matter, whether the offer shows and in what
 * state, and raises its own events only on a change. Initialize builds the controller that counts
 * the videos, subscribes to it and starts the loop; the triggers end in RefreshState. TryConsumeAd
 * takes a video out of the stock, and RefundAd returns it if the ad does not come. OnDestroy stops
 * the loop and lets the controller save.
 */
#include "app/ads/specialoffer/AdSpecialOfferService.h"

#include "app/ads/TR_AdsSystem.h"
#include "app/backend/Server.h"
#include "app/cashout/CashoutController.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "engine/scene/World.h"

namespace trelvik {

const char* ToString(AdDisplayState state) {
    switch (state) {
        case AdDisplayState::Hidden: return "Hidden";
        case AdDisplayState::Active: return "Active";
        case AdDisplayState::NotReady: return "NotReady";
        case AdDisplayState::CooldownTimer: return "CooldownTimer";
        case AdDisplayState::RegenTimer: return "RegenTimer";
    }
    return "Hidden";
}

void AdSpecialOfferService::Initialize() {
    ++_initializeCalls;
    if (_isInitialized) return;
    _isInitialized = true;
    // The provider looks the ads system up on every call, so an entry that appears or changes
    // later is seen without rebuilding the controller.
    _controller = std::make_unique<SpecialOfferAdsController>(GetWorld().Prefs(), [] {
        auto* ads = TR_AdsSystem::Instance();
        return ads ? ads->Entry() : std::nullopt;
    });
    // Runs before the subscriptions below, so counting the loaded stock does not set off refreshes
    // of a half-built service.
    _controller->Init();
    _subscriptions.push_back(_controller->OnAdsAvailableChanged.SubscribeScoped([this](int) { RefreshState(); }));
    _subscriptions.push_back(_controller->OnCooldownChanged.SubscribeScoped([this](int) { RefreshState(); }));
    _subscriptions.push_back(_controller->OnConsumeAdTimerChanged.SubscribeScoped([this](int) { RefreshState(); }));
    // Visibility waits for the cashout balance, so a balance update can reveal the offer before
    // the next round of the loop.
    if (auto* server = Server::Instance())
        _subscriptions.push_back(server->OnBalanceUpdate.SubscribeScoped([this] { RefreshState(); }));
    SubscribeToHandlers();
    _loop = StartRoutine(RefreshLoop());
}

void AdSpecialOfferService::SubscribeToHandlers() {
    // Tried again each round, as the handlers may not exist yet; once both do, the flag keeps them
    // from being subscribed twice.
    if (_handlersSubscribed) return;
    auto* ads = TR_AdsSystem::Instance();
    if (!ads || !ads->RewardedAdsHandler() || !ads->InterstitialAdsHandler()) return;
    _handlersSubscribed = true;
    _subscriptions.push_back(ads->InterstitialAdsHandler()->OnAdLoaded.SubscribeScoped([this] { RefreshState(); }));
    _subscriptions.push_back(ads->RewardedAdsHandler()->OnAdLoaded.SubscribeScoped([this] { RefreshState(); }));
}

engine::Routine AdSpecialOfferService::RefreshLoop() {
    while (true) {
        co_await engine::EndOfFrame();
        // The regeneration waits while the server time is being fetched
        // again: it never counts against a stale clock.
        auto* server = Server::Instance();
        if (!server) co_return;
        if (!server->TimeOffsetRefreshing() && _controller) _controller->Update();
        // The handlers come with the ads system's start.
        SubscribeToHandlers();
        RefreshState();
        // Rounds may come late without harm: the controller compares clock times and counts no
        // steps.
        co_await engine::WaitSeconds(1.0);
    }
}

// ---- state

void AdSpecialOfferService::RefreshState() {
    // The display state reads _isVisible, so in the other order it would lag one refresh behind.
    UpdateVisibility();
    UpdateDisplayState();
}

void AdSpecialOfferService::UpdateVisibility() {
    auto* config = TR_RemoteConfigSystem::Instance();
    auto* cashout = CashoutController::Instance();
    auto* ads = TR_AdsSystem::Instance();
    const bool visible = config && config->ad_special_offer_config.value &&
                         config->ad_special_offer_config.value->enabled && cashout && cashout->BalanceFetched() &&
                         ads && ads->IsInitialized && !ads->AdsDisabled && _controller && _controller->Entry();
    if (visible == _isVisible) return;
    // Stored before the event, so a listener reads the new visibility; CurrentState is still that
    // of the previous refresh at this moment.
    _isVisible = visible;
    OnVisibilityChanged.Raise(visible);
}

// With none left, the longer wait is shown, as both must end: c 30 and g 400 give RegenTimer 400,
// c 90 and g 40 give CooldownTimer 90, and equal waits give RegenTimer.
AdSpecialOfferService::DisplayState AdSpecialOfferService::ComputeDisplayState(int a, int c, int g, bool ready) {
    if (a > 0) {
        if (c <= 0) return {ready ? AdDisplayState::Active : AdDisplayState::NotReady, 0};
        return {AdDisplayState::CooldownTimer, c};
    }
    if (c > 0 && g > 0) return c > g ? DisplayState{AdDisplayState::CooldownTimer, c} : DisplayState{AdDisplayState::RegenTimer, g};
    if (g > 0) return {AdDisplayState::RegenTimer, g};
    if (c > 0) return {AdDisplayState::CooldownTimer, c};
    return {AdDisplayState::Active, 0};
}

void AdSpecialOfferService::UpdateDisplayState() {
    if (!_isVisible || !_controller) {
        SetState(AdDisplayState::Hidden, 0);
        return;
    }
    auto* ads = TR_AdsSystem::Instance();
    const bool ready = ads && ads->RewardedAdsHandler() && ads->RewardedAdsHandler()->IsReady();
    const auto shown = ComputeDisplayState(_controller->AdsAvailable(), _controller->TimeUntilCanConsume(),
                                           _controller->TimeUntilNextRegen(), ready);
    SetState(shown.state, shown.seconds);
}

void AdSpecialOfferService::SetState(AdDisplayState state, int seconds) {
    // Both changes are noted and both fields written before either event, so a listener never sees
    // a new state with old seconds. A countdown from 400 to 399 raises only OnTimerTick.
    const bool stateChanged = state != _currentState;
    const bool secondsChanged = seconds != _remainingSeconds;
    _currentState = state;
    _remainingSeconds = seconds;
    if (stateChanged) OnStateChanged.Raise(state);
    if (secondsChanged) OnTimerTick.Raise(seconds);
}

// ---- consuming

std::optional<AdSpecialOfferConfigEntry> AdSpecialOfferService::Entry() const {
    auto* ads = TR_AdsSystem::Instance();
    return ads ? ads->Entry() : std::nullopt;
}

int AdSpecialOfferService::CoinsReward() const {
    const auto entry = _controller ? _controller->Entry() : std::nullopt;
    return entry ? entry->coins_reward : 0;
}

bool AdSpecialOfferService::CanConsumeAd() const {
    auto* ads = TR_AdsSystem::Instance();
    // Without running ads a video could only be waited for, never shown.
    if (!_controller || !ads || !ads->IsInitialized || ads->AdsDisabled || !ads->RewardedAdsHandler()) return false;
    return _controller->TimeUntilCanConsume() <= 0 && _controller->AdsAvailable() > 0 && !ads->WaitingForAppResumeAd;
}

bool AdSpecialOfferService::CanWatchAd() const {
    auto* ads = TR_AdsSystem::Instance();
    return _controller && _controller->AdsAvailable() > 0 && _controller->TimeUntilCanConsume() <= 0 && ads &&
           ads->RewardedAdsHandler() && ads->RewardedAdsHandler()->IsReady();
}

bool AdSpecialOfferService::TryConsumeAd(int& expectedReward) {
    expectedReward = 0;
    auto* ads = TR_AdsSystem::Instance();
    if (!_controller || _controller->TimeUntilCanConsume() > 0 || _controller->AdsAvailable() <= 0) return false;
    if (ads && ads->WaitingForAppResumeAd) return false;
    // ConsumeAd measures the minimum time against the clock again, as TimeUntilCanConsume is only
    // as fresh as the last update.
    if (!_controller->ConsumeAd()) return false;
    expectedReward = CoinsReward();
    return true;
}

void AdSpecialOfferService::RefundAd() {
    if (!_controller) return;
    _controller->RefundAd();
    // Needed besides the controller's events: when the refund leaves no last consume time, the
    // consume timer falls to 0 without raising one, and the old countdown would stay until the
    // next round.
    RefreshState();
}

// ---- life

void AdSpecialOfferService::OnApplicationPause(bool paused) {
    if (!_controller) return;
    _controller->OnApplicationPause(paused);
    if (!paused) RefreshState();
}

void AdSpecialOfferService::OnDestroy() {
    if (_loop.IsValid()) StopRoutine(_loop);
    // Dropped while the controller, whose events some of them hold, still exists.
    _subscriptions.clear();
    if (_controller) _controller->OnDestroy();
    _controller.reset();
    _isInitialized = false;
    Singleton<AdSpecialOfferService>::OnDestroy();
}

}  // namespace trelvik
