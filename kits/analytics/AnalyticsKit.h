#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kits {

// A parameter value as the analytics service takes it.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// One event as the app handed it to the service.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    // Collection was switched on when the event came in (an event logged while
    // it is off never leaves the device).
    bool collected = true;
};

enum class AnalyticsConsent { NotSet, Granted, Denied };

// The simulated analytics and crash-report service. It records what the app
// asks of it and answers the instance-id and installation-id requests as it is
// told, on the main thread.
class AnalyticsKit {
public:
    using InstanceIdCallback = std::function<void(std::optional<std::string> id)>;
    using InstallationIdCallback = std::function<void(std::optional<std::string> id, std::string error)>;

    // ---- what the app calls
    void SetAnalyticsStorageConsent(bool granted);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
    // A property without a value removes it.
    void SetUserProperty(std::string name, std::optional<std::string> value);
    // The user id that crash reports carry.
    void SetCrashReportUserId(std::string id);
    // Asks for the installation's instance id; the answer (none when the
    // request failed) comes on the main thread. Throws when told the request
    // cannot start.
    void GetAppInstanceId(InstanceIdCallback onDone);
    // Asks for the installation id; the answer comes on the main thread.
    // Throws when told the request cannot start.
    void GetInstallationId(InstallationIdCallback onDone);

    // ---- how it answers (tests and the runner)
    void SetInstanceId(std::optional<std::string> id) { instanceId_ = std::move(id); }
    void SetInstallationId(std::optional<std::string> id) { installationId_ = std::move(id); }
    // Seconds of game time before an answer arrives (at least one frame).
    void SetAnswerDelay(double seconds) { answerDelay_ = seconds; }
    // Requests are taken but never answered.
    void SetWithholdAnswers(bool withhold) { withhold_ = withhold; }
    void SetThrowOnInstanceIdRequest(bool fail) { throwOnInstanceId_ = fail; }
    void SetThrowOnInstallationIdRequest(bool fail) { throwOnInstallationId_ = fail; }
    // LogEvent throws for events of this name (a broken kit); none: it takes them.
    void SetThrowOnLogEvent(std::optional<std::string> eventName) { throwOnLogEvent_ = std::move(eventName); }

    // ---- what was asked
    AnalyticsConsent AnalyticsStorageConsent() const { return consent_; }
    bool IsCollectionEnabled() const { return collectionEnabled_; }
    // Every collection switch, in order.
    const std::vector<bool>& CollectionSwitches() const { return collectionSwitches_; }
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    std::vector<std::string> EventNames() const;
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
    // Every SetUserProperty call, in order (none: the property was cleared).
    const std::vector<std::pair<std::string, std::optional<std::string>>>& UserPropertyCalls() const {
        return userPropertyCalls_;
    }
    const std::string& CrashReportUserId() const { return crashUserId_; }
    int InstanceIdRequests() const { return instanceIdRequests_; }
    int InstallationIdRequests() const { return installationIdRequests_; }

private:
    AnalyticsConsent consent_ = AnalyticsConsent::NotSet;
    bool collectionEnabled_ = true;
    std::vector<bool> collectionSwitches_;
    std::vector<AnalyticsEvent> events_;
    std::map<std::string, std::string> userProperties_;
    std::vector<std::pair<std::string, std::optional<std::string>>> userPropertyCalls_;
    std::string crashUserId_;
    int instanceIdRequests_ = 0;
    int installationIdRequests_ = 0;

    std::optional<std::string> instanceId_ = "analytics-instance-0001";
    std::optional<std::string> installationId_ = "installation-0001";
    double answerDelay_ = 0;
    bool withhold_ = false;
    bool throwOnInstanceId_ = false;
    bool throwOnInstallationId_ = false;
    std::optional<std::string> throwOnLogEvent_;
};

}  // namespace kits
