#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/records/backend/BackendEnums.h"
#include "app/records/backend/GameRank.h"
#include "app/core/analytics/CustomAnalyticsParameter.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/core/analytics/SensorData.h"
#include "engine/events/Event.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/routines/CancellationToken.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The one entry through which the app reports analytics events. An event goes
// out to the analytics service and, as an in-app event, to the attribution
// service while the user may be tracked; it waits in a queue while that is
// undecided and is dropped while it is not allowed. The "Analytics" channel
// tells which of the three happened to each event.
//
// It also sets the user properties that segment users (first open, split-test
// cohort, retention, attribution id) and asks the analytics service for the
// installation's instance id, which the online start-up waits for.
class TR_AnalyticsSystem : public Singleton<TR_AnalyticsSystem> {
public:
    using Parameters = std::vector<CustomAnalyticsParameter>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Name to text, in order; a null text leaves its parameter out.
    using StringDictionary = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // What the events read from systems built elsewhere; the backend client
    // and the cashout controller fill them in. An empty one reads as nothing.
    struct DataSources {
        // The "game_ranks" of the last status answer; none before one arrived.
        std::function<std::optional<std::vector<GameRank>>()> gameRanks;
        // The cashout controller's current cashout id.
        std::function<std::string()> currentCashoutId;
    };
    static DataSources& Sources();

    // The retention days that produce an "active_days_{n}" event.
    const std::vector<int> _RetentionDaysEvent{1, 3, 5, 7, 14, 30};

    // ---- events
    // The shared entry; every other form ends here. Null parameters are left
    // out of the event.
    void LogEvent(std::string eventName, Parameters parameters);
    void LogEvent(std::string eventName);
    // One string parameter.
    void LogEvent(std::string eventName, std::string name, std::string value);
    // One string parameter per pair, in order; none means no parameters.
    void LogEvent(std::string eventName, const std::optional<StringDictionary>& dictionary);

    // ---- start-up
    // First-run properties, retention, then the instance-id request;
    // IsInitialized once that request has been answered, has failed or could
    // not start.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // The analytics service's id of this installation; none until it arrives.
    const std::optional<std::string>& AnalyticsInstanceId() const { return _analyticsInstanceId; }

    // ---- named events
    void LogTutorialFTUEStepEvent(int step);
    void LogTutorialPayoutEvent();
    void LogInstallButtonClickedEvent(const std::string& bundleId, bool success,
                                      const std::optional<std::string>& error);
    void LogUpdateButtonClickedEvent(const std::string& bundleId, bool success,
                                     const std::optional<std::string>& error);
    void LogReviewEvent(int stars, bool isStoreReview);
    // "startup_time" with the given checkpoint pairs.
    void LogStartupTimeEvent(const Pairs& durations);
    void LogActionSelectContentEvent(const std::string& screenName);
    // "init_step" with the pairs and then "step" = the step name (a given
    // "step" pair is replaced by it).
    void LogInitStepEvent(std::string stepName, Pairs pairs = {});
    void LogCashoutProcessEvent(const std::string& status, const std::string& provider,
                                const std::optional<std::string>& providerName,
                                std::optional<PayoutOptionType> payoutOptionType = std::nullopt,
                                const std::optional<std::string>& coins = std::nullopt);
    void LogCashoutFaceTecEvent(const std::optional<std::string>& sessionId, const std::string& status,
                                const std::optional<std::string>& message,
                                const std::optional<std::string>& additionalMessage);
    void LogGameLaunchEvent(const std::string& bundleId);
    void LogGameInstallEvent(const std::string& bundleId);
    // "changed_consent" with "consent_result".
    void LogChangedConsentEvent(std::string result);
    void LogVoucherFunnelEvent(const std::string& step, const std::string& merchant,
                               const std::optional<std::string>& id = std::nullopt);
    void LogGameFeedbackEvent(const std::string& gameId, const std::string& text);
    void LogInGameMessageEvent(const std::string& status);
    void LogTopBarEvent(const std::string& area);

    // The number of stored payouts whose status is "success".
    static int CashoutNumber();

    // ---- device reports
    // Called by the online start-up, in this order. Each starts its report
    // only when remote configuration is initialised and its record is there
    // with `enabled` and an interval above zero (a zero interval would report
    // every frame). The battery and movement reports go straight to the
    // analytics service (no consent gate, no attribution event); the SIM
    // operator goes through LogEvent. All are raised on OnEventLogged.
    void CheckReportBatteryConsumption();
    void CheckReportSimOperator();
    void CheckReportDeviceMovement();

    // The drain in percentage points per minute; 0 for a time span that is
    // not positive.
    static double CalculateBatteryPercentagePerMinute(double fromTime, double fromLevel, double toTime,
                                                      double toLevel);
    // current - last, brought into -180..180.
    static double CalculateHeadingDelta(double last, double current);
    // Rounded to the nearest integer, halves to the even one.
    static std::int64_t RoundHalfToEven(double value);
    // The attitude as engine angles (z, then x, then y), in degrees, each
    // brought into 0..360.
    static engine::SensorVector AttitudeAngles(engine::SensorAttitude attitude);
    // The SIM operator's name from the phone's telephony service; "Unknown"
    // when the platform call fails.
    static std::string SimOperatorName();
    // A periodic report routine; killed when this system goes.
    void AddReportHandle(engine::RoutineHandle handle) { _reportHandles.push_back(handle); }

    // Raised when the object is destroyed, and on every pause (true) and
    // resume (false) of the app; the reports listen.
    engine::Event<> _onDestroyed;
    engine::Event<bool> _onApplicationPaused;

    // Every event the app logs, at the moment it logs it, whether or not
    // consent lets it out (the runner's --events, tests).
    static engine::Event<const std::string&, const Parameters&>& OnEventLogged();

    // The UTC day of the year (1 to 366) of a moment.
    static std::int64_t UtcDayOfYear(std::chrono::system_clock::time_point time);

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The consent gate: sends, queues or drops.
    void Route(std::string eventName, Parameters parameters);
    void Deliver(const std::string& eventName, const Parameters& parameters);
    // The analytics service alone, with the "Analytics" line; a failure of
    // the kit is logged (false).
    bool SendToAnalyticsService(const std::string& eventName, const Parameters& parameters);
    void Queue(std::string eventName, Parameters parameters);
    engine::Routine DrainQueuedEvents();

    void SetFirstRunProperties();
    void CheckRetention();
    void RequestInstanceId();
    void OnInstanceIdAnswered(std::optional<std::string> id);
    void AddGameRankParameters(const std::string& bundleId, Parameters& parameters) const;

    // ---- device reports
    void SendStraightToAnalytics(const std::string& eventName, Parameters parameters);
    engine::Routine BatteryReportLoop();
    void ReportBatteryConsumption();
    engine::Routine SimOperatorReportLoop();
    engine::Routine InitializeDeviceMovement(engine::CancellationToken token);
    engine::Routine SampleDeviceMovement(engine::CancellationToken token);
    engine::Routine ReportDeviceMovementLoop(engine::CancellationToken token);
    void ReportDeviceMovement();
    void OnDeviceMovementPaused(bool paused);
    void StopDeviceMovement();
    void SwitchSensorsOff();
    void StartDeviceMovementTask();

    double _startTime = 0;
    double _startBatteryLevel = 0;
    std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
    SensorData _accelerometerData;
    SensorData _gyroscopeData;
    SensorData _magnetometerData;
    SensorData _compassData;
    double _lastReportTime = 0;
    bool _deviceMovementStarted = false;
    bool _gyroscopeSwitchedOn = false;
    bool _compassSwitchedOn = false;
    engine::SubscriptionToken _movementPauseSubscription;
    engine::SubscriptionToken _movementDestroySubscription;

    std::vector<engine::RoutineHandle> _reportHandles;
    std::optional<std::string> _analyticsInstanceId;
    bool _isInitialized = false;
    bool _instanceIdRequested = false;
    std::deque<std::pair<std::string, Parameters>> _queuedEvents;
    engine::RoutineHandle _waitForGDPRUserInput;
};

}  // namespace trelvik
