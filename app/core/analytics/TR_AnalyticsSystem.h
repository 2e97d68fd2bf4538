#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/analytics/CustomAnalyticsParameter.h"
#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The one entry through which the app reports analytics events. An event goes
// out to the analytics service and, as an in-app event, to the attribution
// service while the user may be tracked; it waits in a queue while that is
// undecided and is dropped while it is not allowed.
class TR_AnalyticsSystem : public Singleton<TR_AnalyticsSystem> {
public:
    using Parameters = std::vector<CustomAnalyticsParameter>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    void LogEvent(std::string eventName, Parameters parameters);
    void LogEvent(std::string eventName);
    // One string parameter.
    void LogEvent(std::string eventName, std::string name, std::string value);

    // Asks the analytics service for the installation's instance id;
    // IsInitialized once it has answered (or the request could not start).
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    const std::optional<std::string>& AnalyticsInstanceId() const { return _analyticsInstanceId; }

    // "init_step" with the pairs and "step" = the step name.
    void LogInitStepEvent(std::string stepName, Pairs pairs = {});
    // "startup_time" with the given checkpoint pairs.
    void LogStartupTimeEvent(const Pairs& durations);
    // "changed_consent" with "consent_result".
    void LogChangedConsentEvent(std::string result);

    // Device reports, started by the online start-up when remote configuration
    // asks for them.
    void CheckReportBatteryConsumption() {}
    void CheckReportSimOperator() {}
    void CheckReportDeviceMovement() {}

    // Every event the app logs, at the moment it logs it, whether or not
    // consent lets it out (the runner's --events, tests).
    static engine::Event<const std::string&, const Parameters&>& OnEventLogged();

private:
    void Deliver(const std::string& eventName, const Parameters& parameters);
    void Queue(std::string eventName, Parameters parameters);
    engine::Routine DrainQueuedEvents();

    std::optional<std::string> _analyticsInstanceId;
    bool _isInitialized = false;
    bool _instanceIdRequested = false;
    std::deque<std::pair<std::string, Parameters>> _queuedEvents;
    engine::RoutineHandle _waitForGDPRUserInput;
};

}  // namespace trelvik
