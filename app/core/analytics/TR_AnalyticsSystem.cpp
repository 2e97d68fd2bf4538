#include "app/core/analytics/TR_AnalyticsSystem.h"

#include <algorithm>

#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "app/trust/ConsentManagementSystem.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/attribution/AttributionKit.h"

namespace trelvik {

namespace {
constexpr const char* kChannel = "Analytics";

std::optional<bool> CanTrackUser() {
    auto* consent = ConsentManagementSystem::Instance();
    return consent ? consent->CanTrackUser() : std::nullopt;
}

kits::AnalyticsParameter ToServiceParameter(const CustomAnalyticsParameter& parameter) {
    kits::AnalyticsParameter converted{parameter.parameterName(), std::string()};
    std::visit([&](const auto& value) { converted.value = value; }, parameter.parameterValue());
    return converted;
}

// Name to text for the attribution service; a later name replaces an earlier one.
std::vector<std::pair<std::string, std::string>> ToStringDictionary(
    const TR_AnalyticsSystem::Parameters& parameters) {
    std::vector<std::pair<std::string, std::string>> dictionary;
    for (const auto& parameter : parameters) {
        auto it = std::find_if(dictionary.begin(), dictionary.end(),
                               [&](const auto& entry) { return entry.first == parameter.parameterName(); });
        if (it != dictionary.end())
            it->second = parameter.ValueText();
        else
            dictionary.emplace_back(parameter.parameterName(), parameter.ValueText());
    }
    return dictionary;
}
}  // namespace

engine::Event<const std::string&, const TR_AnalyticsSystem::Parameters&>&
TR_AnalyticsSystem::OnEventLogged() {
    static engine::Event<const std::string&, const Parameters&> event;
    return event;
}

void TR_AnalyticsSystem::LogEvent(std::string eventName, Parameters parameters) {
    OnEventLogged().Raise(eventName, parameters);
    auto canTrack = CanTrackUser();
    if (!canTrack) {
        Queue(std::move(eventName), std::move(parameters));
    } else if (*canTrack) {
        Deliver(eventName, parameters);
    }
    // Tracking refused: the event is dropped.
}

void TR_AnalyticsSystem::LogEvent(std::string eventName) {
    LogEvent(std::move(eventName), Parameters{});
}

void TR_AnalyticsSystem::LogEvent(std::string eventName, std::string name, std::string value) {
    Parameters parameters;
    parameters.emplace_back(std::move(name), std::move(value));
    LogEvent(std::move(eventName), std::move(parameters));
}

void TR_AnalyticsSystem::Deliver(const std::string& eventName, const Parameters& parameters) {
    try {
        std::vector<kits::AnalyticsParameter> converted;
        converted.reserve(parameters.size());
        for (const auto& parameter : parameters) converted.push_back(ToServiceParameter(parameter));
        kits::Analytics().LogEvent(eventName, std::move(converted));
        std::string line = "[Analytics] LogEvent: " + eventName;
        if (!parameters.empty()) {
            line += "; Parameters: {\n";
            for (const auto& parameter : parameters)
                line += "\t" + parameter.parameterName() + ": " + parameter.ValueText() + ",\n";
            line += "}";
        }
        AbstractLogger::Log(
            std::string(kChannel), [message = std::string(line)] { return message; }, LogSeverity::Info);
        kits::Attribution().SendEvent(eventName, ToStringDictionary(parameters));
    } catch (...) {
        LogCaughtException(std::string(kChannel), "Failed to log event " + eventName,
                           std::current_exception());
    }
}

void TR_AnalyticsSystem::Queue(std::string eventName, Parameters parameters) {
    if (auto* consent = ConsentManagementSystem::Instance(); consent && consent->IsConsentRefused()) return;
    _queuedEvents.emplace_back(std::move(eventName), std::move(parameters));
    if (!GetWorld().Routines().IsRunning(_waitForGDPRUserInput))
        _waitForGDPRUserInput = StartRoutine(DrainQueuedEvents());
}

engine::Routine TR_AnalyticsSystem::DrainQueuedEvents() {
    auto decided = [] { return CanTrackUser().has_value(); };
    co_await engine::WaitUntil(decided);
    if (!*CanTrackUser()) {
        AbstractLogger::Log(
            std::string(kChannel),
            [message = std::string("Discarded queued events due to GDPR decline. Count: " +
                                   std::to_string(_queuedEvents.size()))] { return message; },
            LogSeverity::Info);
        _queuedEvents.clear();
        co_return;
    }
    while (!_queuedEvents.empty()) {
        auto event = std::move(_queuedEvents.front());
        _queuedEvents.pop_front();
        // Consent is checked again for each event.
        auto canTrack = CanTrackUser();
        if (canTrack.value_or(false)) Deliver(event.first, event.second);
        co_await engine::NextFrame();
    }
}

void TR_AnalyticsSystem::Initialize() {
    if (_instanceIdRequested) return;
    _instanceIdRequested = true;
    auto self = engine::RefTo(this);
    try {
        kits::Analytics().GetAppInstanceId([self](std::optional<std::string> id) {
            auto* system = self.Get();
            if (!system) return;
            if (id) kits::Analytics().SetCrashReportUserId(*id);
            system->LogInitStepEvent("set_google_ad_id_completed");
            system->_analyticsInstanceId = std::move(id);
            system->_isInitialized = true;
        });
    } catch (...) {
        LogCaughtException(std::string(kChannel), "the analytics instance id could not be requested",
                           std::current_exception());
        _isInitialized = true;
    }
}

void TR_AnalyticsSystem::LogInitStepEvent(std::string stepName, Pairs pairs) {
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string("[Analytics] LogInitStepEvent: " + stepName)] { return message; },
        LogSeverity::Info);
    Parameters parameters;
    for (auto& [name, value] : pairs)
        if (name != "step") parameters.emplace_back(std::move(name), std::move(value));
    parameters.emplace_back("step", std::move(stepName));
    LogEvent("init_step", std::move(parameters));
}

void TR_AnalyticsSystem::LogStartupTimeEvent(const Pairs& durations) {
    Parameters parameters;
    for (const auto& [name, value] : durations) parameters.emplace_back(name, value);
    LogEvent("startup_time", std::move(parameters));
}

void TR_AnalyticsSystem::LogChangedConsentEvent(std::string result) {
    LogEvent("changed_consent", "consent_result", std::move(result));
}

}  // namespace trelvik
