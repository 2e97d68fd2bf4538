#pragma once

#include <optional>
#include <string>

#include "engine/events/Event.h"

namespace trelvik {

class AdBreakController;
class TR_AdsSystem;
class UIStateBase;

// The interstitials the app offers by itself: at screen changes
// ("<old screen>_to_<new screen>"), at the first loaded ad after start
// ("launch") and on the return from the background ("app_resume"), each
// behind the same gates (sessions, play time, active period, the gap since
// the last ad). The overlay announces the ad and stays until its coins are
// through; the coins are claimed and the milestone fired when it closes.
class InterstitialPlacementController {
public:
    explicit InterstitialPlacementController(TR_AdsSystem& adsSystem) : _adsSystem(adsSystem) {}

    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // The app-resume flow; the ads system hands every pause and resume here first.
    void OnApplicationPause(bool paused);
    int PauseHandOffs() const { return _pauseHandOffs; }
    void Dispose();

    // Whether a placement may show an interstitial now; `reason` names the
    // gate that failed (empty when the ads are busy or none is loaded).
    bool IsCommonEligible(std::string& reason) const;
    void TryShowPlacementAd(const std::string& placement);

    // The placement of the interstitial in progress.
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    // Seconds since start of the last interstitial shown or closed.
    double LastAdTime() const { return _lastAdTime; }
    bool AppResumeTimerRunning() const { return _pausedAt.has_value(); }

    // The placement of a screen change: a state's screen name, else its name.
    static std::string PlacementOf(const UIStateBase& oldState, const UIStateBase& newState);

private:
    void OnLateStateChange(UIStateBase* newState, UIStateBase* oldState);
    void OnFirstAdLoaded();
    void OnResumed();
    void Attempt(const std::string& placement);
    void OnRewardReceived();
    void OnNotRewardReceived(bool appResumeAttempt);
    void OnWillAppear();
    double Now() const;
    AdBreakController* Overlay() const;

    TR_AdsSystem& _adsSystem;
    bool _initialized = false;
    int _pauseHandOffs = 0;
    double _lastAdTime = 0;
    std::optional<double> _pausedAt;
    std::string _currentPlacement;
    // This attempt's ad has started (its will-appear came).
    bool _adStarted = false;
    bool _launchTried = false;
    engine::ScopedSubscription _stateChanges;
    engine::ScopedSubscription _adLoaded;
};

}  // namespace trelvik
