/*
 * Turns a tap into one rewarded video and keeps the button's look in step with the ad offer.
 * TryWatchAd starts the WatchAd routine, which waits for a loaded ad, takes a video from the offer
 * and hands the show to the rewarded handler; the handler's callbacks end in Finish on the main
 * thread. Two flags split the work: _watching covers the time before the video is taken,
 * _isAdInProgress the time from then until Finish.
 */
#include "app/ads/RewardedAdButton.h"

#include "app/ads/TR_AdsSystem.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

// Travels as an int, because the header declares Finish without knowing this local enum.
enum Outcome { kRewarded, kSkipped, kFailed };

TR_RewardedAdsHandler* Handler() {
    auto* ads = TR_AdsSystem::Instance();
    return ads ? ads->RewardedAdsHandler() : nullptr;
}

}  // namespace

void RewardedAdButton::Awake() {
    ComplexComponent::Awake();
    if (auto* button = _button.Get()) _click = button->onClick.Subscribe([this] { TryWatchAd(); });
}

void RewardedAdButton::OnDestroy() {
    if (auto* button = _button.Get()) button->onClick.Unsubscribe(_click);
    _offer.Reset();
    StopRoutine(_routine);
    ComplexComponent::OnDestroy();
}

void RewardedAdButton::OnEnable() { _offer.Follow(); }

void RewardedAdButton::Update() {
    _offer.Follow();
    // Rechecks the offer each frame, but not during an ad, where it would undo the
    // SetInteractable(false) of WatchAd.
    if (_offer.IsSubscribed() && !_isAdInProgress) RefreshEnabledState(false);
}

void RewardedAdButton::Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions) {
    subscriptions.push_back(offer.OnStateChanged.SubscribeScoped([this](AdDisplayState) { RefreshEnabledState(false); }));
    if (auto* handler = Handler())
        subscriptions.push_back(handler->OnAdLoaded.SubscribeScoped([this] { RefreshEnabledState(false); }));
    // Forced, so the designer events run on connecting even when the state equals the last one
    // notified.
    RefreshEnabledState(true);
}

void RewardedAdButton::RefreshEnabledState(bool forceNotify) {
    auto* offer = AdSpecialOfferService::Instance();
    SetEnabled(offer && offer->CanConsumeAd(), forceNotify);
}

void RewardedAdButton::SetEnabled(bool enabled, bool forceNotify) {
    // Applied before the early return, so the button itself is corrected even when no event is
    // due.
    SetInteractable(enabled);
    // _hasEnabledState lets the first call notify even if it says disabled, which is also the
    // field's initial value.
    if (_hasEnabledState && _isEnabledState == enabled && !forceNotify) return;
    _hasEnabledState = true;
    _isEnabledState = enabled;
    if (enabled)
        _onEnabledState.Raise();
    else
        _onDisabledState.Raise();
}

void RewardedAdButton::SetInteractable(bool interactable) {
    if (auto* button = _button.Get()) button->interactable = interactable || _keepAlwaysInteractable;
}

void RewardedAdButton::TryWatchAd() {
    if (IsWatchingAd()) return;
    auto* offer = AdSpecialOfferService::Instance();
    if (!offer || !offer->CanConsumeAd()) {
        OnAdBlocked.Raise();
        return;
    }
    // Set before the routine starts, since the routine clears it again; a second tap meanwhile is
    // ignored.
    _watching = true;
    _routine = StartRoutine(WatchAd());
}

engine::Routine RewardedAdButton::WatchAd() {
    if (!Handler() || !Handler()->IsReady()) {
        OnAdLoading.Raise();
        // Bounded: a late ad must not show itself minutes after the tap.
        const double until = GetWorld().Time() + kLoadWaitSeconds;
        auto readyOrLate = [this, until] { return (Handler() && Handler()->IsReady()) || GetWorld().Time() >= until; };
        co_await engine::WaitUntil(readyOrLate);
        // The wait ends on a ready ad or on the time limit, so readiness has to be asked again.
        if (!Handler() || !Handler()->IsReady()) {
            _watching = false;
            OnAdFailed.Raise();
            co_return;
        }
    }
    auto* offer = AdSpecialOfferService::Instance();
    // The offer may have changed during the wait, so the tap's check is not enough. This call
    // takes the video and fills in the reward that Finish reports.
    if (!offer || !offer->TryConsumeAd(_expectedReward)) {
        _watching = false;
        OnAdBlocked.Raise();
        co_return;
    }
    SetInteractable(false);
    // Raised before _watching falls, so IsWatchingAd stays true across the change.
    _isAdInProgress = true;
    _watching = false;
    OnAdStarted.Raise();
    // The callbacks may come after the button is gone, so they hold a reference that is checked on
    // the main thread.
    auto self = engine::RefTo(this);
    auto handOver = [self](int outcome) {
        return [self, outcome] {
            Dispatcher::RunOnMain([self, outcome] {
                if (auto* live = self.Get()) live->Finish(outcome);
            });
        };
    };
    // The refund does not depend on the button still existing, and it comes before Finish so that
    // the refresh there counts the returned video.
    Handler()->AttemptShow(Placement, handOver(kRewarded), handOver(kSkipped), [self, handOver] {
        // Nothing showed: the video goes back to the offer.
        if (auto* offerNow = AdSpecialOfferService::Instance()) offerNow->RefundAd();
        handOver(kFailed)();
    });
}

// The flags and the enabled state are settled before the outcome is raised, so a listener may
// start the next video at once.
void RewardedAdButton::Finish(int outcome) {
    _isAdInProgress = false;
    if (auto* ads = TR_AdsSystem::Instance()) ads->DisplayingAd = false;
    RefreshEnabledState(false);
    if (outcome == kRewarded)
        OnRewardReceived.Raise(_expectedReward);
    else if (outcome == kSkipped)
        OnAdSkipped.Raise();
    else
        OnAdFailed.Raise();
}

void RewardedAdButton::OnDisable() {
    _offer.Reset();
    // Leaving the screen ends a wait for an ad: nothing was taken yet.
    if (_watching) {
        _watching = false;
        OnAdFailed.Raise();
    }
}

}  // namespace trelvik
