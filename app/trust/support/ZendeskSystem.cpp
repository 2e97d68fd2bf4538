/*
 * Builds a support ticket from the user's input and the app's diagnostic values, and posts it as
 * JSON to an address made from the configured brand. CreateZendeskTicket checks that tickets are
 * on, collects the fields, sends the request and turns the answer into one of the caller's two
 * actions. The transport is a shared client that must be attached to this object's world, which
 * Awake or SetHttpClient does. A liveness token ties pending answers to the system, so one that
 * arrives after OnDestroy is dropped.
 */
#include "app/trust/support/ZendeskSystem.h"

#include <cmath>
#include <limits>
#include <regex>

#include "app/cashout/CashoutController.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/trust/support/ContactUsHelper.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/PlatformBridge.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

// Keeps "no value" distinct from an empty text: none stays none and BuildRequestBody leaves the
// field out, while an empty string is sent.
std::optional<ZendeskFieldValue> Text(std::optional<std::string> value) {
    if (!value) return std::nullopt;
    return ZendeskFieldValue{std::move(*value)};
}

// Without storage the count is 0, the same as on the first day, so the divisions that use it have
// to cope with 0.
int RetentionDays() {
    auto* storage = StorageSystem::Instance();
    return storage ? storage->storedRetentionDays.Value() : 0;
}

double TotalEarnings() {
    auto* controller = CashoutController::Instance();
    return controller ? controller->GetTotalEarnings() : 0.0;
}

void ReportFailure(const engine::HttpResponse& response) {
    // An answer outside 2xx is a protocol error, whatever the transport made of its status.
    const char* result = response.HasHttpAnswer() ? "ProtocolError" : engine::HttpResultName(response.error);
    // The transport's own error text is preferred; if it is empty, the text is derived from the
    // status code.
    const std::string errorText =
        response.errorText.empty() ? engine::HttpStatusErrorText(response.statusCode) : response.errorText;
    const std::string message =
        std::string("Zendesk ticket creation failed with result: ") + result + ", error: $" + errorText;
    kits::Registry::CrashReports()->RecordException(kits::NonFatalReport{"ZendeskTicketException", message, {}});
}

}  // namespace

bool ZendeskSystem::IsValidBrand(const std::string& brand) {
    // One character, then optionally up to 61 inner ones and a closing letter or digit, which
    // gives at most 63. "a" and "a-b" match; "a-", "A" and an empty brand don't. The expression is
    // static because compiling it on each call is costly.
    static const std::regex label("^[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?$");
    return std::regex_match(brand, label);
}

bool ZendeskSystem::TicketsActive() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->support_data.value || !config->support_data.value->active) return false;
    if (IsValidBrand(config->support_data.value->zendeskBrand)) return true;
    // Reached only when support is active but its brand is malformed. Support that is missing or
    // switched off returns false above without a log line.
    TrelvikLogger::Log([] { return std::string("The support brand is not a single host label; tickets are off"); },
                       LogSeverity::Warning);
    return false;
}

std::optional<std::string> ZendeskSystem::TicketAddress(const std::string& brand) const {
    // The brand is checked here as well, so no address can be built from a bad one even if the
    // caller skipped TicketsActive.
    if (!IsValidBrand(brand)) return std::nullopt;
    return _addressPrefix + brand + _supportDomain + kRequestsPath;
}

std::vector<ZendeskCustomField> ZendeskSystem::GetFields(const std::string& reasonKey) {
    const auto device = engine::PlatformBridge::Instance().GetDeviceData();
    auto* storage = StorageSystem::Instance();
    auto* controller = CashoutController::Instance();
    const double totalCashedOut = controller ? controller->GetTotalCashedOut() : 0.0;
    // The last entry divides by the days plus one, which keeps day 0 finite: 12.0 earned by day 2
    // gives 4.0. GetPriorityField divides by the days alone and would get 6.0, so the two averages
    // aren't interchangeable.
    std::vector<ZendeskCustomField> fields = {
        {21979852851741, Text(reasonKey)},
        {21979771978013, Text(ContactUsHelper::GetAppValue())},
        {21979115340573, Text(ContactUsHelper::location)},
        {21979133312797, Text(ContactUsHelper::LanguageName())},
        {21979152007837, Text(ApplicationInfo::Version())},
        {21979168107549, Text(device.model)},
        {21979181982109, Text(ContactUsHelper::ScreenText())},
        {21979201472797, Text(device.operatingSystem)},
        {21979192323613, Text(ContactUsHelper::ProcessorText())},
        {21979261494557, Text(ContactUsHelper::MemoryText())},
        {21979225164701, Text(ContactUsHelper::GraphicsText())},
        {21979255520541, Text(device.deviceUniqueIdentifier)},
        {21979243149469, Text(ContactUsHelper::AdvertisingId())},
        {21979311272349, Text(ContactUsHelper::DeviceId())},
        {21979301759773, Text(ContactUsHelper::UserId())},
        {21979771768349, Text(ContactUsHelper::GetCashoutAmountPriority())},
        {21979839304093, Text(ContactUsHelper::GetCashoutNumberPriority())},
        {21979840525853, Text(ContactUsHelper::GetTenurePriority())},
        {21980053604253, Text(ContactUsHelper::GetFaceTecLink())},
        {21980487027229, ZendeskFieldValue{totalCashedOut}},
        {22026862215965, Text(ContactUsHelper::GetBanStatus())},
        {21980065719453, Text(storage ? storage->storedCashout.GetString() : std::string("0"))},
        {21979809716765, Text(ContactUsHelper::GetFirstOpen())},
        {22486502091677, ZendeskFieldValue{TotalEarnings() / (RetentionDays() + 1.0)}},
    };
    // At most one priority field is added, after the fixed ones.
    if (auto priority = GetPriorityField()) fields.push_back({priority->first, Text(priority->second)});
    return fields;
}

std::optional<std::pair<std::int64_t, std::string>> ZendeskSystem::GetPriorityField() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config) return std::nullopt;
    return GetPriorityField(config->zendesk_priority_fields.value, TotalEarnings(), RetentionDays());
}

std::optional<std::pair<std::int64_t, std::string>> ZendeskSystem::GetPriorityField(
    const std::optional<ZendeskPriorityFields>& fields, double totalEarnings, int retentionDays) {
    if (!fields) return std::nullopt;
    // With no day the average is infinite for any earnings and undefined
    // (never passing) for none.
    double average = std::numeric_limits<double>::quiet_NaN();
    // The cases are kept apart because dividing by zero days can't be compared usefully. The
    // starting NaN makes the daily comparison below false, so with no days and no earnings only
    // the total threshold can still pass.
    if (retentionDays > 0)
        average = totalEarnings / retentionDays;
    else if (totalEarnings > 0)
        average = std::numeric_limits<double>::infinity();
    // Either threshold is enough, both comparisons are strict, and the first match ends the
    // search, so the configured order matters. With 30 earned in 3 days the average is 10: a daily
    // threshold of 10 fails, but a total threshold of 25 passes.
    for (const auto& field : fields->priority_fields) {
        if (field.avg_daily_rev_threshold < average || field.total_revenue_threshold < totalEarnings)
            return std::make_pair(field.field_id, std::string("YES"));
    }
    return std::nullopt;
}

nlohmann::json ZendeskSystem::BuildRequestBody(const ZendeskTicketData& ticket) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& field : GetFields(ticket.reason.key)) {
        if (!field.value) continue;
        nlohmann::json value;
        // Numbers stay JSON numbers and are not turned into text, so the receiver gets the type
        // the field was built with.
        if (const auto* text = std::get_if<std::string>(&*field.value))
            value = *text;
        else
            value = std::get<double>(*field.value);
        fields.push_back({{"id", field.id}, {"value", std::move(value)}});
    }
    // The double braces matter: a list of pairs becomes a JSON object, whereas a lone pair such as
    // "body" and its text in single braces would become a two-element array.
    nlohmann::json request = {{"subject", ticket.reason.text},
                              {"comment", {{"body", ticket.message}}},
                              {"requester", {{"name", "Anonymous User"}, {"email", ticket.email}}},
                              {"custom_fields", std::move(fields)}};
    return {{"request", std::move(request)}};
}

void ZendeskSystem::CreateZendeskTicket(const ZendeskTicketData& ticket, std::function<void()> onSuccess,
                                        std::function<void()> onError) {
    auto* config = TR_RemoteConfigSystem::Instance();
    // A missing configuration becomes an empty brand, which TicketAddress rejects, so it ends in
    // the refusal below.
    const std::string brand =
        config && config->support_data.value ? config->support_data.value->zendeskBrand : std::string();
    auto address = TicketAddress(brand);
    if (!TicketsActive() || !address || !_client) {
        TrelvikLogger::Log([] { return std::string("Support tickets are off; the ticket is not sent"); },
                           LogSeverity::Warning);
        // On this path the error action runs before the method returns, so the caller must have
        // its own state ready before calling.
        if (onError) onError();
        return;
    }
    engine::HttpRequest request(engine::HttpMethod::Post, *address);
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.SetBody(BuildRequestBody(ticket).dump());
    request.SetTimeout(kRequestTimeoutSeconds);
    // The callback captures a weak token and the two actions, not this, so it can outlive the
    // system. OnDestroy expires the token, after which neither action runs.
    _client->Send(std::move(request), [alive = std::weak_ptr<int>(_liveness), onSuccess = std::move(onSuccess),
                                       onError = std::move(onError)](const engine::HttpResponse& response) {
        if (alive.expired()) return;
        // The transport follows no redirect, so a 3xx arrives here as an answer: not filed either.
        if (response.IsSuccess() && response.statusCode >= 200 && response.statusCode < 300) {
            if (onSuccess) onSuccess();
            return;
        }
        // Timeouts and lost connections are only logged, not reported as exceptions. Both kinds of
        // failure still reach onError.
        if (!response.IsTransportError() || response.error == engine::HttpError::InvalidRequest) {
            ReportFailure(response);
        }
        TrelvikLogger::Log(
            [status = response.statusCode] {
                return "The support ticket was not filed (status " + std::to_string(status) + ")";
            },
            LogSeverity::Warning);
        if (onError) onError();
    });
}

void ZendeskSystem::Awake() {
    Singleton<ZendeskSystem>::Awake();
    // A duplicate instance gets no client and attaches nothing.
    if (!IsPrimaryInstance()) return;
    // A client set before Awake is kept, and it is attached only if SetHttpClient hasn't already
    // done so.
    if (!_client) _client = std::make_shared<engine::CurlHttpClient>();
    if (_client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void ZendeskSystem::OnDestroy() {
    // The token expires before the detach, so an answer delivered during or after it finds the
    // system gone.
    _liveness.reset();
    // The client is shared and may have been attached to another world since; in that case it is
    // left alone.
    if (_client && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    Singleton<ZendeskSystem>::OnDestroy();
}

void ZendeskSystem::SetHttpClient(std::shared_ptr<engine::HttpClient> client) {
    // Setting the same client again skips the detach, so its attachment isn't interrupted. Setting
    // null leaves no transport, and CreateZendeskTicket then takes its error path.
    if (_client && _client != client && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    _client = std::move(client);
    if (_client && _client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

}  // namespace trelvik
