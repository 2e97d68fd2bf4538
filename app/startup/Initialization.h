#pragma once

#include <optional>
#include <string>

#include "app/core/IStartupState.h"
#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The object of the loading scene that brings the whole app up. When it is
// created it starts InitializeSystems, which starts one system per step and
// waits for its result, forks into the online or the offline start-up after
// consent, and ends on the home screen. The same routine runs again after
// every reload of the scenes.
//
// A step whose system throws is reported and the start-up goes on with the
// next step; a system that never reports ready holds the start-up on its wait.
class Initialization : public Singleton<Initialization>, public IStartupState {
public:
    // The install-attribution identifier read during the online start-up.
    std::string AppsFlyerId;

    // The start-up has finished (offline), or the server phase has received
    // the payout list.
    bool IsInitialized() const override { return _isInitialized; }
    // Raised once, when IsInitialized becomes true.
    engine::Event<> OnAppInitialized;
    engine::Event<>& AppInitialized() override { return OnAppInitialized; }

    // "init_step" with "step" = the step name, through the analytics system
    // (which holds it until consent is decided); nothing without one.
    static void LogInitStepWhenPossible(const std::string& stepName);

    // The server phase: the user's status, balance and payout list. The online
    // start-up enters it with no time-out; a retry passes 2147483647.
    //
    // The loading text shows "connecting_to_server" with a counter that steps
    // every 5 s (first attempt) or alone (a retry). A failed step opens the
    // no-connection or server-error screen, whose retry goes back once and
    // enters the phase again a second later; a ban, restricted or
    // restricted-region answer ends the phase at its screen. The ad features
    // start at most once per run.
    void InitializeServer(std::optional<int> timeoutSeconds) override;
    void InitializeCheckStatus(std::optional<int> timeoutSeconds);
    void InitializeBalance(std::optional<int> timeoutSeconds);
    void InitializePayouts();
    void OnInitializationComplete();

    // The time-out of every retry: no practical limit.
    static constexpr int kRetryTimeoutSeconds = 2147483647;
    static constexpr double kRetryDelaySeconds = 1.0;
    static constexpr double kLoadingTextPeriodSeconds = 5.0;
    static constexpr int kLoadingTextSteps = 4;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // IsInitialized becomes true and OnAppInitialized is raised (once).
    void SetInitialized();

private:
    engine::Routine InitializeSystems();
    engine::Routine InitializeOnlineMode();
    engine::Routine InitializeOfflineMode();
    void InitializeLoggers();
    void CheckInGameMessages();
    // From the online or offline fork until the end of the start-up: a
    // consent reset is asked again before the home screen, and a decision
    // that the road taken no longer fits reloads the scenes.
    void WatchConsentAfterTheFork();
    void OnConsentChangedAfterTheFork();
    engine::Routine AskConsentAgainIfReset();
    void OnUserStatusAnswer(std::optional<int> timeoutSeconds);
    void StopLoadingTextCounter();
    // Opens the no-connection (or server-error) screen with the retry.
    void ShowNoInternetScreen();
    void ShowServerErrorScreen();
    void Retry();
    void InitializeAdFeatures();

    bool _isInitialized = false;
    // The online start-up ran; chooses the funnel event at the end.
    bool _isOnline = false;
    // The loading text's counter and the routine that steps it.
    int _loadingCounter = 0;
    engine::RoutineHandle _loadingCounterRoutine{};
    // A retry is waiting its second: further taps start nothing.
    bool _retryScheduled = false;
    bool _adFeaturesInitialized = false;
    engine::ScopedSubscription _consentChanged;
    bool _consentResetDuringStartUp = false;
};

}  // namespace trelvik
