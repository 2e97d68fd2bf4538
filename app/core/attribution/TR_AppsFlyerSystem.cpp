/*
 * Connects the app to the attribution kit: it starts the kit, turns the kit's conversion data into
 * stored attribution and analytics events, and makes invite and store links. Initialize registers
 * the callbacks, and InitializeStart later starts the kit, at once or after a configured delay.
 * From then on the kit's answer and a timeout compete, and the first outcome is the one raised to
 * listeners. Link requests work in a similar way: a kit failure or silence falls back to the plain
 * store page, and pending state is cleared so that each request is answered once. Callbacks given
 * to the kit hold checked references, because they may run after this system is gone.
 */
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/utils/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AttributionData.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/text/JsonDepth.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

void LogInfo(std::string message) {
    AppsFlyerLogger::Log([message = std::move(message)] { return message; }, LogSeverity::Info);
}

// Sets the key's value; a key already present keeps its place and takes the
// later value.
void Put(TR_AppsFlyerSystem::Dictionary& dictionary, const std::string& key, std::string value) {
    // The dictionary is an ordered list of pairs, so the key is searched for one by one. Putting
    // "c" again changes its value in place instead of adding a second "c".
    auto it = std::find_if(dictionary.begin(), dictionary.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != dictionary.end())
        it->second = std::move(value);
    else
        dictionary.emplace_back(key, std::move(value));
}


// "af_cross_promo_additional_params", in key order.
TR_AppsFlyerSystem::Dictionary CrossPromoParameters() {
    TR_AppsFlyerSystem::Dictionary pairs;
    // Without the remote config the list is empty and links carry only the built-in parameters.
    if (auto* config = TR_RemoteConfigSystem::Instance())
        for (const auto& [key, value] : config->af_cross_promo_additional_params.value) pairs.emplace_back(key, value);
    return pairs;
}

}  // namespace

std::function<TR_AppsFlyerSystem::LinkEnvironment()>& TR_AppsFlyerSystem::LinkEnvironmentSource() {
    // The source lives in a function-local static, and the caller sets it by assigning through the
    // returned reference. While it is empty, links use a default LinkEnvironment.
    static std::function<LinkEnvironment()> source;
    return source;
}

bool TR_AppsFlyerSystem::IsInitialized() const {
    auto* storage = StorageSystem::Instance();
    // True once conversion data has been stored, or once this run has raised an outcome. A failure
    // or a timeout counts as an outcome too, so true does not mean that attribution data arrived.
    return (storage && storage->storedAppsflyerConversionData.Value()) || _isConversionDataEventFired;
}

// ---- start

void TR_AppsFlyerSystem::Initialize() {
    // Each callback copies this reference and checks it when called, so an answer that comes after
    // the system is destroyed does nothing.
    auto self = engine::RefTo(this);
    kits::AttributionCallbacks callbacks;
    callbacks.onConversionDataSuccess = [self](const std::string& data) {
        if (auto* system = self.Get()) system->onConversionDataSuccess(data);
    };
    callbacks.onConversionDataFail = [self](const std::string& error) {
        if (auto* system = self.Get()) system->onConversionDataFail(error);
    };
    callbacks.onAppOpenAttribution = [self](const std::string& data) {
        if (auto* system = self.Get()) system->onAppOpenAttribution(data);
    };
    callbacks.onAppOpenAttributionFailure = [self](const std::string& error) {
        if (auto* system = self.Get()) system->onAppOpenAttributionFailure(error);
    };
    auto kit = kits::Registry::Attribution();
    kit->SetIsDebug(debug);
    // Only prepares the kit; nothing is started until StartKit runs, so the callbacks are in place
    // before the first answer can come.
    kit->Init(developerKey, applicationId, std::move(callbacks));
}

void TR_AppsFlyerSystem::InitializeStart() {
    auto kit = kits::Registry::Attribution();
    // The customer id is handed over before StartKit, so the kit already has it when it starts. An
    // absent or empty id is not sent.
    if (auto* analytics = TR_AnalyticsSystem::Instance();
        analytics && analytics->AnalyticsInstanceId() && !analytics->AnalyticsInstanceId()->empty())
        kit->SetCustomerUserId(*analytics->AnalyticsInstanceId());

    if (auto* storage = StorageSystem::Instance()) {
        TR_AttributionData stored = storage->storedAttributionData.Value();
        // Gives readers of the stored attribution a value before the kit has answered;
        // onConversionDataSuccess overwrites it later. If just one of the two fields is empty, the
        // stored data stays as it is.
        if (stored.campaign.empty() && stored.network.empty()) {
            stored.campaign = stored.network = "organic";
            storage->storedAttributionData.SetValue(std::move(stored));
        }
    }

    auto* config = TR_RemoteConfigSystem::Instance();
    // Without the remote config there is no delay and the kit starts within this call.
    const int delay = config ? config->appsflyer_initialize_delay.value : 0;
    // A negative delay counts as none.
    if (delay <= 0) {
        StartKit();
        return;
    }
    auto self = engine::RefTo(this);
    GetWorld().Routines().Delay(
        delay,
        [self] {
            if (auto* system = self.Get()) system->StartKit();
        },
        this);
}

void TR_AppsFlyerSystem::StartKit() {
    // Repeated or delayed calls may all end up here; the flag lets only the first one start the
    // kit and the timeout.
    if (_started) return;
    _started = true;
    auto kit = kits::Registry::Attribution();
    kit->Start();
    // The timeout counts from the start of the kit, so the configured delay does not use up any of
    // it.
    StartRoutine(ConversionTimeout());
    kit->SetCollectAndroidId(true);
}

engine::Routine TR_AppsFlyerSystem::ConversionTimeout() {
    co_await engine::WaitSeconds(CONVERSION_DATA_TIMEOUT_SECONDS);
    // An answer in time has already set the flag, and the routine ends silently. Otherwise
    // listeners get a failure; conversion data that comes later is still stored and logged, but
    // raises no second outcome.
    if (_isConversionDataEventFired) co_return;
    AppsFlyerLogger::Log([] { return std::string("Conversion data callback timed out after 10 seconds"); },
                         LogSeverity::Warning);
    FireConversionDataUpdated(false);
}

void TR_AppsFlyerSystem::FireConversionDataUpdated(bool success) {
    // Only the first outcome of a run is raised.
    if (_isConversionDataEventFired) return;
    // Set before the event, so a listener that calls IsInitialized() gets true, and an outcome
    // reported from inside a listener is ignored.
    _isConversionDataEventFired = true;
    OnConversionDataUpdated.Raise(success);
}

// ---- conversion data

void TR_AppsFlyerSystem::onConversionDataSuccess(const std::string& conversionData) {
    LogInfo("OnConversionDataSuccess " + conversionData);
    // The nesting depth is checked before parsing, so overly deep text never reaches the parser.
    // It becomes a discarded value, the same result that invalid JSON gives here, and one test
    // below covers both as well as arrays and plain values.
    const auto answer = engine::JsonDepth::IsWithin(conversionData)
                            ? nlohmann::json::parse(conversionData, nullptr, /*allow_exceptions=*/false)
                            : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!answer.is_object()) {
        AppsFlyerLogger::Log([] { return std::string("The conversion data is not a JSON object"); },
                             LogSeverity::Error);
        // Unusable data takes the failure path, so analytics and listeners hear of it like any
        // failure from the kit. The stored attribution is not touched.
        onConversionDataFail("the conversion data is not a JSON object");
        return;
    }
    TR_AttributionData data = TR_AttributionData::FromConversionData(answer);
    // "organic" stands in only when both fields are empty; data with a network but no campaign is
    // stored as received.
    if (data.campaign.empty() && data.network.empty()) data.campaign = data.network = "organic";
    if (auto* storage = StorageSystem::Instance()) {
        // The data is copied into storage, not moved, because it is still needed below for the
        // event parameters and the user properties.
        storage->storedAttributionData.SetValue(data);
        storage->storedAppsflyerConversionData.SetValue(true);
    }

    // A null field is left out rather than sent as a null text.
    TR_AnalyticsSystem::StringDictionary parameters = data.GetParameters();
    parameters.emplace_back("success", "true");
    // Texts are taken as they are, since dump() would put quotes around them; other types are
    // dumped, so a JSON true becomes "true". A missing or null field adds no parameter.
    if (const auto first = answer.find("is_first_launch"); first != answer.end() && !first->is_null())
        parameters.emplace_back("is_first_launch", first->is_string() ? first->get<std::string>() : first->dump());

    // Must come before the loop below, which moves the values out of the parameters.
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("appsflyer_attribution", parameters);
    data.SetAttributionUserProperties();

    Dictionary received;
    // Parameters without a value are skipped, so the kept conversion data holds only real texts.
    for (auto& [name, value] : parameters)
        if (value) received.emplace_back(name, std::move(*value));
    // The data and the flag are in place before the outcome is raised, so listeners can read them
    // at once.
    _conversionData = std::move(received);
    _isAppsFlyerCallbackReceived = true;
    FireConversionDataUpdated(true);
}

void TR_AppsFlyerSystem::onConversionDataFail(const std::string& error) {
    LogInfo("OnConversionDataFail " + error);
    // The error is logged under the same event name as a success, told apart by the "success"
    // parameter.
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogEvent("appsflyer_attribution", TR_AnalyticsSystem::Parameters{{"error", error}, {"success", "false"}});
    _isAppsFlyerCallbackReceived = true;
    FireConversionDataUpdated(false);
    // Raised for every failure the kit reports, even when the first outcome of the run has already
    // been raised. A timeout does not raise it.
    OnConversionDataFail.Raise();
}

void TR_AppsFlyerSystem::onAppOpenAttribution(const std::string& attributionData) {
    // An app-open attribution is only logged; it changes no stored data and raises no event.
    LogInfo("OnAppOpenAttribution " + attributionData);
}

void TR_AppsFlyerSystem::onAppOpenAttributionFailure(const std::string& error) {
    LogInfo("OnAppOpenAttributionFailure " + error);
}

// ---- in-app events

void TR_AppsFlyerSystem::SendEvent(const std::string& eventName, const Dictionary& values) {
    kits::Registry::Attribution()->SendEvent(eventName, values);
    std::string listed;
    // The separator is added once the text is no longer empty, so two values are listed as "a: 1,
    // b: 2".
    for (const auto& [name, value] : values) listed += (listed.empty() ? "" : ", ") + name + ": " + value;
    LogInfo("Event sent: " + eventName + " with parameters: " + listed);
}

// ---- links

std::string TR_AppsFlyerSystem::GetDeviceModel() { return engine::PlatformBridge::Instance().GetDeviceData().model; }

std::string TR_AppsFlyerSystem::GetOSVersion() {
    return GetOSVersion(engine::PlatformBridge::Instance().GetDeviceData().operatingSystem);
}

// Returns the digits right after the first "Android OS " that has any: "Android OS 13 / API-33"
// gives "13" and "Android OS 8.1.0" gives "8". Text without such a match, like "iOS 17.2", comes
// back whole.
std::string TR_AppsFlyerSystem::GetOSVersion(const std::string& operatingSystem) {
    static const std::string prefix = "Android OS ";
    // A prefix with no digit after it does not end the search; the next one is tried from one
    // character further on.
    for (auto at = operatingSystem.find(prefix); at != std::string::npos; at = operatingSystem.find(prefix, at + 1)) {
        auto digits = at + prefix.size();
        auto end = digits;
        while (end < operatingSystem.size() && std::isdigit(static_cast<unsigned char>(operatingSystem[end]))) ++end;
        if (end > digits) return operatingSystem.substr(digits, end - digits);
    }
    return operatingSystem;
}

std::string TR_AppsFlyerSystem::StorePageLink(const std::string& bundleId) {
    // The id is percent-encoded so that characters with a meaning in a URL cannot change the
    // query.
    return "https://play.google.com/store/apps/details?id=" + StringExtensions::PercentEncode(bundleId);
}

TR_AppsFlyerSystem::Dictionary TR_AppsFlyerSystem::GetAttributionParameters(const GameItemData& data,
                                                                             const std::string& pid,
                                                                             const std::string& campaignName) const {
    // The source is called anew for each link, so a changed environment or user appears in the
    // next link.
    const auto& source = LinkEnvironmentSource();
    const LinkEnvironment environment = source ? source() : LinkEnvironment{};
    const std::string isStaging = environment.isProduction ? "False" : "True";
    // Taken once, so "deep_link_sub6" and "af_sub6" carry the same time. The key, staging flag and
    // user id are likewise sent under both sets of names.
    const std::string now = std::to_string(DateTimeExtensions::ToTimestamp(TimeUtility::GetServerTime()));

    Dictionary parameters{
        {"af_click_lookback", "30d"},
        {"c", campaignName},
        {"pid", pid},
        {"deep_link_sub1", environment.collectorEndpoint},
        {"deep_link_sub2", environment.apiEndpoint},
        {"deep_link_sub3", environment.environmentKey},
        {"deep_link_sub4", isStaging},
        {"deep_link_sub5", environment.userId},
        {"deep_link_sub6", now},
        {"af_sub3", environment.environmentKey},
        {"af_sub4", isStaging},
        {"af_sub5", environment.userId},
        {"af_sub6", now},
    };
    // Invites get the app's own scheme as deep link. Every other pid is treated as cross promotion
    // and gets the remote parameters and the device data.
    if (pid == kUserInvitePid) {
        Put(parameters, "af_dp", "trelvik://");
    } else {
        // Remote parameters may replace the built-in ones: a configured "c" overrides the campaign
        // name and keeps its place. The device values are put after them, so the configuration
        // cannot override those.
        for (auto& [key, value] : CrossPromoParameters()) Put(parameters, key, std::move(value));
        Put(parameters, "af_model", GetDeviceModel());
        Put(parameters, "af_os_version", GetOSVersion());
    }
    // Custom store pages come last and win over a configured value of the same key; an empty one
    // leaves the parameters unchanged.
    if (!data.android_custom_store.empty()) Put(parameters, "af_android_store_csl", data.android_custom_store);
    if (!data.ios_custom_store.empty()) Put(parameters, "af_ios_store_cpp", data.ios_custom_store);
    return parameters;
}

void TR_AppsFlyerSystem::GenerateInviteLink(const GameItemData& data, LinkCallback callback, const std::string& pid,
                                            const std::string& campaignName) {
    // Set before the terms are checked, because both the refusal below and a later kit failure
    // answer with this link.
    _fallbackUserInviteLink = StorePageLink(data.bundle_id);
    auto* storage = StorageSystem::Instance();
    // Without storage the terms count as not accepted. The caller is then answered within this
    // call, with the store page and an error, and the kit is not contacted.
    if (!storage || storage->GetTermsAndConditionsStatus() != TermsAndConditionsStatus::Accepted) {
        if (callback) callback(_fallbackUserInviteLink, std::string(kTermsNotAcceptedError));
        return;
    }
    // Stored before the kit is called, so an answer that comes during that call finds it.
    OnGenerateLinkCallback = std::move(callback);
    auto kit = kits::Registry::Attribution();
    kit->SetAppInviteOneLinkID(data.one_link_id);
    auto self = engine::RefTo(this);
    kits::InviteLinkCallbacks receiver;
    receiver.onInviteLinkGenerated = [self](const std::string& link) {
        if (auto* system = self.Get()) system->onInviteLinkGenerated(link);
    };
    receiver.onInviteLinkGeneratedFailure = [self](const std::string& error) {
        if (auto* system = self.Get()) system->onInviteLinkGeneratedFailure(error);
    };
    kit->GenerateUserInviteLink(GetAttributionParameters(data, pid, campaignName), std::move(receiver));
}

// A link without an error means success. The callback is taken out before it runs, so one that
// asks for another link does not have its new request cleared afterwards.
void TR_AppsFlyerSystem::onInviteLinkGenerated(const std::string& link) {
    LogInfo("OnInviteLinkGenerated " + link);
    // The pending request is answered once.
    if (auto callback = std::exchange(OnGenerateLinkCallback, nullptr)) callback(link, std::nullopt);
}

void TR_AppsFlyerSystem::onInviteLinkGeneratedFailure(const std::string& error) {
    LogInfo("OnInviteLinkGeneratedFailure " + error);
    // On failure the caller still gets a usable link, the store page, together with the error.
    if (auto callback = std::exchange(OnGenerateLinkCallback, nullptr)) callback(_fallbackUserInviteLink, error);
}

void TR_AppsFlyerSystem::onOpenStoreLinkGenerated(const std::string& link) {
    LogInfo("OnOpenStoreLinkGenerated " + link);
    // Zero means that no request is pending, so the fallback timer of this request finds no match
    // and opens nothing.
    _storeLinkRequest = 0;
    engine::PlatformBridge::Instance().OpenUrl(link);
}

void TR_AppsFlyerSystem::AttributeAndOpenStore(const GameItemData& data) {
    const std::string campaign = "trelvik";
    // Each call takes a new number, and only the latest one counts. If request 5 begins while 4 is
    // pending, both the link and the timer of 4 no longer match, and the store opens for 5 alone.
    const int request = _storeLinkRequest = ++_storeLinkRequests;
    auto self = engine::RefTo(this);
    kits::Registry::Attribution()->AttributeAndOpenStore(
        data.bundle_id, campaign, GetAttributionParameters(data, "af_cross_promotion", campaign),
        [self, request](const std::string& link) {
            auto* system = self.Get();
            // A link that comes after the fallback opened the page is dropped.
            if (system && system->_storeLinkRequest == request) system->onOpenStoreLinkGenerated(link);
        });
    // The timer runs even if the link has already come during the call above; it then finds the
    // request cleared and ends.
    StartRoutine(StoreLinkFallback(data.bundle_id, request));
}

// The id is taken by value, since the coroutine outlives the call and the item data it came from
// may be gone after the wait.
engine::Routine TR_AppsFlyerSystem::StoreLinkFallback(std::string bundleId, int request) {
    co_await engine::WaitSeconds(kStoreLinkFallbackSeconds);
    if (_storeLinkRequest != request) co_return;
    // Cleared before the page opens, so a link that arrives late is dropped and the store does not
    // open twice.
    _storeLinkRequest = 0;
    AppsFlyerLogger::Log([] { return std::string("No store link came from the attribution kit; opening the store page"); },
                         LogSeverity::Warning);
    engine::PlatformBridge::Instance().OpenUrl(StorePageLink(bundleId));
}

void TR_AppsFlyerSystem::RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign) {
    // Passed straight to the kit: unlike the link requests, it keeps no pending state and has no
    // fallback.
    kits::Registry::Attribution()->RecordCrossPromoteImpression(appId, campaign);
    LogInfo("Cross-promotion impression recorded: " + appId + " (" + campaign + ")");
}

}  // namespace trelvik
