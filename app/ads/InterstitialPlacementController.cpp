/*
 * Interstitials are attempted on a screen change, on the first ad load and on a return from the
 * background. The first two pass through TryShowPlacementAd and IsCommonEligible; the return has
 * its own chain of conditions in OnApplicationPause and OnResumed. All of them end in Attempt,
 * whose callbacks drive the overlay, the coin claim and the flags on the ads system. _lastAdTime
 * spaces the ads out, while _currentPlacement and _adStarted carry the latest attempt's state to
 * its outcome. Screen changes and ad loads are heard only between Initialize and Dispose.
 */
#include "app/ads/InterstitialPlacementController.h"

#include <cmath>
#include <utility>

#include "app/ads/AdBreakController.h"
#include "app/ads/AdsLogLines.h"
#include "app/ads/TR_AdsSystem.h"
#include "app/balance/BackendAnimationSources.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/cashout/CashoutController.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

constexpr const char* kAppResume = "app_resume";
constexpr const char* kLaunch = "launch";

using ads_log::Info;
using ads_log::Seconds;

struct Progress {
    int session = 0;
    double gameplay = 0;
    int activePeriod = 0;
};

// The user's progress, none while the storage or the cashout data is missing.
std::optional<Progress> CurrentProgress() {
    auto* storage = StorageSystem::Instance();
    auto* cashout = CashoutController::Instance();
    if (!storage || !cashout) return std::nullopt;
    return Progress{storage->storedSessionNumber.Value(), static_cast<double>(storage->storedTotalGameplayTime.Value()),
                    cashout->ActivePeriod()};
}

}  // namespace

std::string InterstitialPlacementController::PlacementOf(const UIStateBase& oldState, const UIStateBase& newState) {
    // Screens named "home" and "shop" give "home_to_shop". The result is looked up in the config's
    // placements and used in reports, so renaming a screen changes its placements.
    return oldState.ScreenName() + "_to_" + newState.ScreenName();
}

double InterstitialPlacementController::Now() const { return _adsSystem.GetWorld().RealtimeSinceStartup(); }

AdBreakController* InterstitialPlacementController::Overlay() const { return _adsSystem.GetAdBreakController(); }

void InterstitialPlacementController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // With a minimum gap of 60 and a clock at 5, the stamp becomes -55, and the time since the
    // last ad is already the full 60.
    const auto config = _adsSystem.Config();
    // No gap holds back the first interstitial.
    _lastAdTime = Now() - (config ? config->min_time_between_ads : 0.0);
    if (auto* ui = TR_UISystem::Instance()) {
        _stateChanges = ui->OnLateStateChange.SubscribeScoped(
            [this](UIStateBase* newState, bool, UIStateBase* oldState) { OnLateStateChange(newState, oldState); });
    }
    if (auto* handler = _adsSystem.InterstitialAdsHandler())
        _adLoaded = handler->OnAdLoaded.SubscribeScoped([this] { OnFirstAdLoaded(); });
}

void InterstitialPlacementController::Dispose() {
    _stateChanges.Reset();
    _adLoaded.Reset();
    // Initialize may run again after this. _launchTried is kept, so the launch placement is not
    // tried a second time.
    _initialized = false;
}

void InterstitialPlacementController::OnLateStateChange(UIStateBase* newState, UIStateBase* oldState) {
    // A placement is named after both screens, so a change with either one missing has none.
    if (!newState || !oldState) return;
    TryShowPlacementAd(PlacementOf(*oldState, *newState));
}

void InterstitialPlacementController::OnFirstAdLoaded() {
    // Only the first load after start is the launch placement. The
    // subscription is dropped after this call returns.
    Dispatcher::RunOnMain([ads = engine::RefTo(&_adsSystem)] {
        if (auto* live = ads.Get())
            if (auto* controller = live->PlacementController()) controller->_adLoaded.Reset();
    });
    if (_launchTried) return;
    // Set before the attempt, so a launch ad refused by the conditions is not tried again on a
    // later load.
    _launchTried = true;
    TryShowPlacementAd(kLaunch);
}

// A refusal with an empty reason is a silent one: an ad is on screen, the resume ad is being
// skipped, or no ad is loaded. TryShowPlacementAd reports only refusals that name a reason. The
// checks run in order, so the first one that fails gives the reason.
bool InterstitialPlacementController::IsCommonEligible(std::string& reason) const {
    reason.clear();
    if (_adsSystem.DisplayingAd || _adsSystem.SkipAppResumeAd) return false;
    const auto progress = CurrentProgress();
    const auto config = _adsSystem.Config();
    auto* handler = _adsSystem.InterstitialAdsHandler();
    // This must come before the comparisons, which read through progress and config unchecked.
    if (!_adsSystem.IsInitialized || !progress || !config || !handler) {
        reason = "NOT_INITIALIZED";
        return false;
    }
    // The start values are inclusive: with a start of 3, session 2 is refused and session 3
    // passes.
    if (progress->session < config->interstitial_session_start) {
        reason = "SESSION_START";
        return false;
    }
    if (progress->gameplay < config->interstitial_time_start) {
        reason = "TIME_START";
        return false;
    }
    if (progress->activePeriod < config->interstitial_active_period_start) {
        reason = "ACTIVE_PERIOD_START";
        return false;
    }
    if (Now() - _lastAdTime < config->min_time_between_ads) {
        reason = "RECENTLY_WATCHED";
        return false;
    }
    return handler->AnyAdLoaded();
}

void InterstitialPlacementController::TryShowPlacementAd(const std::string& placement) {
    std::string reason;
    if (IsCommonEligible(reason)) {
        const auto config = _adsSystem.Config();
        // A placement that is not in the config is dropped without a report.
        if (config && config->interstitial_placements.contains(placement)) Attempt(placement);
        return;
    }
    if (reason.empty()) return;
    // The placement has not been looked up in the config here, so violated conditions are reported
    // for unlisted placements too.
    if (auto* handler = _adsSystem.InterstitialAdsHandler())
        handler->ReportAdAttemptEvent(placement, "conditions_violated_" + reason);
}

void InterstitialPlacementController::Attempt(const std::string& placement) {
    auto* handler = _adsSystem.InterstitialAdsHandler();
    if (!handler) return;
    const auto config = _adsSystem.Config();
    // Both fields are set before the handler is called, because its callbacks rely on them.
    _currentPlacement = placement;
    _adStarted = false;
    // Worked out now and captured by value, since a later attempt may have replaced
    // _currentPlacement by the time a refusal is handled.
    const bool appResume = placement == kAppResume;
    // The kit may answer on its own thread: the outcome is handled on the
    // main thread, and only while the ads system lives.
    auto ads = engine::RefTo(&_adsSystem);
    // The wrapped action gets the controller that is current when it runs, so it holds no pointer
    // to this one; without a controller the outcome is dropped.
    auto onMain = [ads](auto action) {
        return [ads, action] {
            Dispatcher::RunOnMain([ads, action] {
                if (auto* live = ads.Get())
                    if (auto* controller = live->PlacementController()) action(*controller);
            });
        };
    };
    handler->AttemptShowAsRewarded(
        placement, onMain([](InterstitialPlacementController& c) { c.OnRewardReceived(); }),
        onMain([appResume](InterstitialPlacementController& c) { c.OnNotRewardReceived(appResume); }),
        config ? std::optional<double>(config->ad_break_warning_time) : std::nullopt, [this] { OnWillAppear(); });
}

void InterstitialPlacementController::OnWillAppear() {
    // Tells OnNotRewardReceived that this attempt got as far as an ad, so that it may release
    // DisplayingAd.
    _adStarted = true;
    _lastAdTime = Now();
    if (auto* overlay = Overlay()) {
        // The state goes first, so that the overlay does not come up with the look of the previous
        // ad.
        overlay->SetState(AdBreakState::BeforeAd);
        overlay->Show();
    }
}

void InterstitialPlacementController::OnRewardReceived() {
    // The gap to the next ad is counted anew from the reward, replacing the stamp made when the ad
    // appeared.
    _lastAdTime = Now();
    _adStarted = false;
    if (auto* overlay = Overlay()) overlay->SetState(AdBreakState::AfterAd);
    const auto config = _adsSystem.Config();
    int coins = 0;
    if (config) {
        auto listed = config->interstitial_placements.find(_currentPlacement);
        // A listed reward counts even when it is 0, which pays nothing. The app-open reward is
        // used only for a placement that is not listed.
        coins = listed != config->interstitial_placements.end() ? listed->second : config->appopen_coins_reward;
    }
    // These coins are claimed as configured, without the multiplier that AdRewardHandler applies
    // to offer videos.
    if (coins > 0)
        RewardClaimHandler::ClaimReward(coins, DefaultBackendAnimationController::Instance(), RewardSource::Ads,
                                        _currentPlacement, true);
    // The milestone is fired for a reward of 0 as well; the launch placement gives
    // "launch_ad_watched".
    _adsSystem.FireAdMilestone(_currentPlacement + "_ad_watched", coins);
}

void InterstitialPlacementController::OnNotRewardReceived(bool appResumeAttempt) {
    // Only the flags this attempt set: a refused attempt must not release an
    // ad that is on screen under it.
    if (appResumeAttempt) _adsSystem.WaitingForAppResumeAd = false;
    if (_adStarted) _adsSystem.DisplayingAd = false;
    _adStarted = false;
    if (auto* overlay = Overlay()) overlay->SetState(AdBreakState::AdNotAvailable);
}

// ---- the return from the background

void InterstitialPlacementController::OnApplicationPause(bool paused) {
    ++_pauseHandOffs;
    const auto progress = CurrentProgress();
    const auto config = _adsSystem.Config();
    // The conditions from here on are tested on leaving as well as on returning, so a pause that
    // fails one of them starts no timer.
    if (!_adsSystem.IsInitialized || !progress || !config) return;
    if (!config->appopen_enabled) {
        Info("Appopen ads are disabled via remote config.");
        return;
    }
    if (progress->session < config->interstitial_session_start) {
        Info("Appopen ads are disabled until session " + std::to_string(config->interstitial_session_start) +
             ". Current session: " + std::to_string(progress->session));
        return;
    }
    if (progress->gameplay < config->interstitial_time_start) {
        Info("Appopen ads are disabled until total gameplay time " + std::to_string(config->interstitial_time_start) +
             ". Current total gameplay time: " + Seconds(progress->gameplay));
        return;
    }
    if (progress->activePeriod < config->interstitial_active_period_start) {
        Info("Appopen ads are disabled until active period " +
             std::to_string(config->interstitial_active_period_start) +
             ". Current active period: " + std::to_string(progress->activePeriod));
        return;
    }
    if (paused) {
        auto* interstitials = _adsSystem.InterstitialAdsHandler();
        auto* rewarded = _adsSystem.RewardedAdsHandler();
        // Either kind of ad counts, since a full-screen ad can itself send the app to the
        // background.
        const bool adShowing = (interstitials && interstitials->IsShowing()) || (rewarded && rewarded->IsShowing());
        if (config->appopen_can_show_after_ad || !adShowing) {
            Info("App going to background. Starting appopen ad timer.");
            _pausedAt = Now();
        } else {
            _adsSystem.WaitingForAppResumeAd = false;
            // Without a start time OnResumed stops at its first check, so coming back from an ad
            // does not bring up another.
            _pausedAt.reset();
            Info("App going to background while ad is showing. Not counting background time.");
        }
        return;
    }
    OnResumed();
}

void InterstitialPlacementController::OnResumed() {
    if (!_pausedAt) {
        Info("App coming to foreground but no appopen timer was running.");
        return;
    }
    const auto config = _adsSystem.Config();
    // One clock reading serves both the pause and the gap since the last ad, so the two are
    // measured to the same moment.
    const double now = Now();
    // To the millisecond, so that a return after exactly the minimum pause
    // is not tipped over it by the clock's rounding.
    const double background = std::round((now - *_pausedAt) * 1000.0) / 1000.0;
    // Cleared before the exits below, so each pause is judged once; a second resume without a new
    // pause finds no timer.
    _pausedAt.reset();
    if (_adsSystem.SkipAppResumeAd) return;  // the ads system clears it after this call
    const double sinceLastAd = now - _lastAdTime;
    if (sinceLastAd < config->min_time_between_ads) {
        Info("Skipping app resume ad because of min time between ads. Actual: " + Seconds(sinceLastAd) +
             ", expected: " + Seconds(config->min_time_between_ads));
        return;
    }
    // The minimum itself is not enough here, unlike the gap above. With a minimum of 30, a pause
    // of 30.0004 rounds to 30 and is refused, while 30.001 passes.
    if (background <= config->appopen_min_pause) {
        Info("App resumed after " + Seconds(background) + " seconds. Not showing appopen ad.");
        return;
    }
    auto* handler = _adsSystem.InterstitialAdsHandler();
    // This path does not go through IsCommonEligible, so it has to ask for a loaded ad itself.
    if (!handler || !handler->AnyAdLoaded()) {
        Info("App resumed after " + Seconds(background) + " seconds, skipped show opportunity - no ad loaded");
        return;
    }
    // Set before the attempt, because a refusal clears it again in OnNotRewardReceived; set
    // afterwards, it could outlast an attempt that has already been refused.
    _adsSystem.WaitingForAppResumeAd = true;
    Info("App resumed after " + Seconds(background) + " seconds, time since last ad: " + Seconds(sinceLastAd) +
         ". Attempting to show appopen ad.");
    Attempt(kAppResume);
}

}  // namespace trelvik
