#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIStateBase;

// Offers coins for a rewarded ad in a popup, when the trigger screen is
// reached or the app comes back from the background, once the user has
// played long enough in the session and in all, no more often than the
// cooldown allows, and only while the ad special offer can give a video out.
// All times are real seconds since the app started.
class CoinRewardPopupSystem : public Singleton<CoinRewardPopupSystem> {
public:
    // ---- designer data
    UIStateBase* _coinRewardPopupState = nullptr;
    UIStateBase* _uiStateTrigger = nullptr;
    // Between a trigger and the check.
    double _showDelay = 0.2;

    // Called by the start-up's server phase; a second call does nothing.
    virtual void Initialize();
    int InitializeCalls() const { return _initializeCalls; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsEnabled() const { return _isEnabled; }
    bool CheckPending() const { return _pendingCheck.IsValid(); }
    // Checks run so far (each a TryShowPopup).
    int Checks() const { return _checks; }

    // 0 while paused, else the seconds since the session began.
    double SessionPlaytime() const;

    // The app goes to the background (true) and comes back (false).
    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ScheduleCheck(double sessionPlaytime);
    engine::Routine CheckAfterDelay(double sessionPlaytime);
    void TryShowPopup(double sessionPlaytime);
    double Now() const;

    int _initializeCalls = 0;
    int _checks = 0;
    bool _isInitialized = false;
    bool _isEnabled = false;
    double _lastPopupTime = 0;
    double _sessionStartTime = 0;
    double _pauseTime = 0;
    bool _isPaused = false;
    engine::RoutineHandle _pendingCheck;
    engine::ScopedSubscription _stateChanges;
};

}  // namespace trelvik
