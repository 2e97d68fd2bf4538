#include "app/core/attribution/TR_AppsFlyerSystem.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AttributionData.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/attribution/AttributionKit.h"

namespace trelvik {

namespace {
constexpr const char* kChannel = "AppsFlyer";
}

bool TR_AppsFlyerSystem::IsInitialized() const {
    auto* storage = StorageSystem::Instance();
    return (storage && storage->storedAppsflyerConversionData.Value()) || _isConversionDataEventFired;
}

void TR_AppsFlyerSystem::Initialize() {
    auto self = engine::RefTo(this);
    kits::AttributionCallbacks callbacks;
    callbacks.onConversionDataSuccess = [self](const std::string& data) {
        if (auto* system = self.Get()) system->onConversionDataSuccess(data);
    };
    callbacks.onConversionDataFail = [self](const std::string& error) {
        if (auto* system = self.Get()) system->onConversionDataFail(error);
    };
    callbacks.onAppOpenAttribution = [](const std::string& data) {
        AbstractLogger::Log(
            std::string(kChannel),
            [message = std::string("OnAppOpenAttribution " + data)] { return message; }, LogSeverity::Info);
    };
    callbacks.onAppOpenAttributionFailure = [](const std::string& error) {
        AbstractLogger::Log(
            std::string(kChannel),
            [message = std::string("OnAppOpenAttributionFailure " + error)] { return message; },
            LogSeverity::Info);
    };
    auto& kit = kits::Attribution();
    kit.SetIsDebug(debug);
    kit.Init(developerKey, applicationId, std::move(callbacks));
}

void TR_AppsFlyerSystem::InitializeStart() {
    if (auto* analytics = TR_AnalyticsSystem::Instance();
        analytics && analytics->AnalyticsInstanceId() && !analytics->AnalyticsInstanceId()->empty())
        kits::Attribution().SetCustomerUserId(*analytics->AnalyticsInstanceId());
    auto* config = TR_RemoteConfigSystem::Instance();
    int delay = config ? config->appsflyer_initialize_delay.value : 0;
    if (delay <= 0) {
        StartKit();
    } else {
        auto self = engine::RefTo(this);
        GetWorld().Routines().Delay(
            delay,
            [self] {
                if (auto* system = self.Get()) system->StartKit();
            },
            this);
    }
}

void TR_AppsFlyerSystem::StartKit() {
    if (_started) return;
    _started = true;
    auto& kit = kits::Attribution();
    kit.Start();
    StartRoutine(ConversionTimeout());
    kit.SetCollectAndroidId(true);
}

engine::Routine TR_AppsFlyerSystem::ConversionTimeout() {
    co_await engine::WaitSeconds(CONVERSION_DATA_TIMEOUT_SECONDS);
    if (_isConversionDataEventFired) co_return;
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string("Conversion data callback timed out after 10 seconds")] { return message; },
        LogSeverity::Warning);
    FireConversionDataUpdated(false);
}

void TR_AppsFlyerSystem::FireConversionDataUpdated(bool success) {
    if (_isConversionDataEventFired) return;
    _isConversionDataEventFired = true;
    OnConversionDataUpdated.Raise(success);
}

void TR_AppsFlyerSystem::onConversionDataSuccess(const std::string& conversionData) {
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string("OnConversionDataSuccess " + conversionData)] { return message; },
        LogSeverity::Info);
    auto answer = nlohmann::json::parse(conversionData, nullptr, /*allow_exceptions=*/false);
    if (!answer.is_object()) {
        onConversionDataFail("the conversion data is not a JSON object");
        return;
    }
    TR_AttributionData data = TR_AttributionData::FromConversionData(answer);
    if (data.campaign.empty() && data.network.empty()) data.campaign = data.network = "organic";
    if (auto* storage = StorageSystem::Instance()) storage->storedAppsflyerConversionData.SetValue(true);

    Dictionary parameters;
    for (const auto& [name, value] : data.GetParameters()) parameters.emplace_back(name, value.value_or(""));
    parameters.emplace_back("success", "true");
    if (answer.contains("is_first_launch")) {
        const auto& first = answer["is_first_launch"];
        parameters.emplace_back("is_first_launch",
                                first.is_string() ? first.get<std::string>() : first.dump());
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance()) {
        TR_AnalyticsSystem::Parameters event;
        for (const auto& [name, value] : parameters) event.emplace_back(name, value);
        analytics->LogEvent("appsflyer_attribution", std::move(event));
    }
    if (!data.network.empty()) kits::Analytics().SetUserProperty("af_media_source", data.network);

    _conversionData = std::move(parameters);
    _isAppsFlyerCallbackReceived = true;
    FireConversionDataUpdated(true);
}

void TR_AppsFlyerSystem::onConversionDataFail(const std::string& error) {
    AbstractLogger::Log(
        std::string(kChannel), [message = std::string("OnConversionDataFail " + error)] { return message; },
        LogSeverity::Info);
    if (auto* analytics = TR_AnalyticsSystem::Instance()) {
        TR_AnalyticsSystem::Parameters event;
        event.emplace_back("error", error);
        event.emplace_back("success", "false");
        analytics->LogEvent("appsflyer_attribution", std::move(event));
    }
    _isAppsFlyerCallbackReceived = true;
    FireConversionDataUpdated(false);
    OnConversionDataFail.Raise();
}

void TR_AppsFlyerSystem::SendEvent(const std::string& eventName, const Dictionary& values) {
    kits::Attribution().SendEvent(eventName, values);
    std::string listed;
    for (const auto& [name, value] : values) listed += (listed.empty() ? "" : ", ") + name + ": " + value;
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string("Event sent: " + eventName + " with parameters: " + listed)] {
            return message;
        },
        LogSeverity::Info);
}

}  // namespace trelvik
