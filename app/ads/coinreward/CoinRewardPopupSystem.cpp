/*
 * Decides when the coin reward popup appears. Entering the trigger UI state and returning from the
 * background both lead to ScheduleCheck, which keeps at most one delayed check waiting. When the
 * delay is over, TryShowPopup tests the UI state, cooldown, session playtime, lifetime playtime
 * and offer state in that order, and the first failing test ends the check. Neither trigger
 * schedules anything until Initialize has found the popup enabled in the config.
 */
#include "app/ads/coinreward/CoinRewardPopupSystem.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/ads/AdsLogLines.h"
#include "app/ads/TR_AdsSystem.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

using ads_log::Info;
using ads_log::Seconds;

}  // namespace

double CoinRewardPopupSystem::Now() const { return GetWorld().RealtimeSinceStartup(); }

void CoinRewardPopupSystem::Awake() {
    Singleton<CoinRewardPopupSystem>::Awake();
    _isPaused = false;
    _sessionStartTime = Now();
}

double CoinRewardPopupSystem::SessionPlaytime() const { return _isPaused ? 0.0 : Now() - _sessionStartTime; }

void CoinRewardPopupSystem::Initialize() {
    ++_initializeCalls;
    if (_isInitialized) return;
    // Set before the config is read, so the first call settles whether the popup is enabled, and
    // later calls do not look again.
    _isInitialized = true;
    auto* ads = TR_AdsSystem::Instance();
    const auto config = ads ? ads->Config() : std::nullopt;
    if (!config || !config->coin_reward_popup_enabled) return;
    _isEnabled = true;
    // No cooldown before the first popup.
    _lastPopupTime = Now() - config->coin_reward_popup_cooldown;
    if (auto* ui = TR_UISystem::Instance()) {
        _stateChanges = ui->OnLateStateChange.SubscribeScoped([this](UIStateBase* newState, bool, UIStateBase* oldState) {
            // The playtime is taken at the state change, so the show delay does not count towards
            // the session minimum.
            if (newState && newState != oldState && newState == _uiStateTrigger) ScheduleCheck(SessionPlaytime());
        });
    }
}

void CoinRewardPopupSystem::OnApplicationPause(bool paused) {
    if (paused) {
        _isPaused = true;
        _pauseTime = Now();
        return;
    }
    // A resume with no pause before it ends no session.
    if (!_isPaused) return;
    _isPaused = false;
    // The session ends at the pause, not at the resume. Started at 100, paused at 400 and resumed
    // at 1000, it lasted 300 seconds. The check gets those 300, since the new session has only
    // just begun.
    const double endedSession = _pauseTime - _sessionStartTime;
    _sessionStartTime = Now();
    auto* ads = TR_AdsSystem::Instance();
    // A return while a full-screen ad is still marked as displayed schedules no check.
    if (_isInitialized && _isEnabled && !(ads && ads->DisplayingAd)) ScheduleCheck(endedSession);
}

void CoinRewardPopupSystem::ScheduleCheck(double sessionPlaytime) {
    StopRoutine(_pendingCheck);
    _pendingCheck = StartRoutine(CheckAfterDelay(sessionPlaytime));
}

engine::Routine CoinRewardPopupSystem::CheckAfterDelay(double sessionPlaytime) {
    co_await engine::WaitSeconds(_showDelay);
    // Cleared before the check, so that a ScheduleCheck reached from TryShowPopup does not stop
    // the routine it is running in.
    _pendingCheck = {};
    TryShowPopup(sessionPlaytime);
}

void CoinRewardPopupSystem::TryShowPopup(double sessionPlaytime) {
    ++_checks;
    auto* ui = TR_UISystem::Instance();
    // The user may have left the trigger state during the delay.
    if (!ui || !_uiStateTrigger || ui->ActiveState() != _uiStateTrigger) return;
    auto* ads = TR_AdsSystem::Instance();
    const auto config = ads ? ads->Config() : std::nullopt;
    if (!config) return;
    const double now = Now();
    const double elapsed = now - _lastPopupTime;
    if (elapsed < config->coin_reward_popup_cooldown) {
        Info("Skipping coin reward popup: cooldown not elapsed. Elapsed: " + Seconds(elapsed) +
             "s, required: " + std::to_string(config->coin_reward_popup_cooldown) + "s");
        return;
    }
    if (sessionPlaytime < config->coin_reward_popup_min_session_playtime) {
        Info("Skipping coin reward popup: session playtime too low. Session: " + Seconds(sessionPlaytime) +
             "s, required: " + std::to_string(config->coin_reward_popup_min_session_playtime) + "s");
        return;
    }
    // The ended sessions are in the stored total already (it grows at every
    // pause), so only the running one is added.
    auto* storage = StorageSystem::Instance();
    const double lifetime =
        (storage ? static_cast<double>(storage->storedTotalGameplayTime.Value()) : 0.0) + SessionPlaytime();
    if (lifetime < config->coin_reward_popup_min_lifetime_playtime) {
        Info("Skipping coin reward popup: lifetime playtime too low. Total: " + Seconds(lifetime) +
             "s, required: " + std::to_string(config->coin_reward_popup_min_lifetime_playtime) + "s");
        return;
    }
    auto* offer = AdSpecialOfferService::Instance();
    if (!offer || offer->CurrentState() != AdDisplayState::Active) {
        Info(std::string("Skipping coin reward popup: ad not ready to show. State: ") +
             (offer ? ToString(offer->CurrentState()) : ""));
        return;
    }
    // The cooldown restarts only once all tests have passed; a skipped check leaves it running
    // from the previous popup.
    _lastPopupTime = now;
    if (_coinRewardPopupState) _coinRewardPopupState->Activate(false);
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("coin_reward_popup_display");
}

void CoinRewardPopupSystem::OnDestroy() {
    // The waiting check and the state subscription both use this object, so they end before the
    // base teardown.
    StopRoutine(_pendingCheck);
    _pendingCheck = {};
    _stateChanges.Reset();
    Singleton<CoinRewardPopupSystem>::OnDestroy();
}

}  // namespace trelvik
