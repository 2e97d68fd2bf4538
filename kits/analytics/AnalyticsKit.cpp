/*
 * Keeps the app's analytics calls in members that the accessors read back, and answers the two id
 * requests through DeliverOnMain. Consent and collection only set state here: an event is stored
 * whether collection is on or off, with the switch's current value beside it. An id answer carries
 * the value held when the request was made, so the setters must run first.
 */
#include "kits/analytics/AnalyticsKit.h"

#include <stdexcept>

#include "kits/common/MainThreadDelivery.h"

namespace kits {

void AnalyticsKit::SetAnalyticsStorageConsent(bool granted) {
    consent_ = granted ? AnalyticsConsent::Granted : AnalyticsConsent::Denied;
}

void AnalyticsKit::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    collectionSwitches_.push_back(enabled);
}

void AnalyticsKit::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    // Throws before the event is stored, so a rejected call leaves no entry in Events().
    if (throwOnLogEvent_ && *throwOnLogEvent_ == name) throw std::runtime_error("the analytics service rejected " + name);
    events_.push_back(AnalyticsEvent{std::move(name), std::move(parameters), collectionEnabled_});
}

void AnalyticsKit::SetUserProperty(std::string name, std::optional<std::string> value) {
    // The history takes copies, because the map update below moves name and value away.
    userPropertyCalls_.emplace_back(name, value);
    if (value)
        userProperties_[std::move(name)] = std::move(*value);
    else
        userProperties_.erase(name);
}

void AnalyticsKit::SetCrashReportUserId(std::string id) {
    crashUserId_ = std::move(id);
}

void AnalyticsKit::GetAppInstanceId(InstanceIdCallback onDone) {
    // Counted before the throw and the withhold check, so failed and unanswered requests count
    // too.
    ++instanceIdRequests_;
    if (throwOnInstanceId_) throw std::runtime_error("the analytics service is not available");
    if (withhold_ || !onDone) return;
    DeliverOnMain(answerDelay_, [onDone = std::move(onDone), id = instanceId_] { onDone(id); });
}

void AnalyticsKit::GetInstallationId(InstallationIdCallback onDone) {
    ++installationIdRequests_;
    if (throwOnInstallationId_) throw std::runtime_error("the installations service is not available");
    if (withhold_ || !onDone) return;
    DeliverOnMain(answerDelay_, [onDone = std::move(onDone), id = installationId_] {
        if (id)
            onDone(id, "");
        else
            onDone(std::nullopt, "the installation id is not available");
    });
}

std::vector<std::string> AnalyticsKit::EventNames() const {
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const auto& event : events_) names.push_back(event.name);
    return names;
}

}  // namespace kits
