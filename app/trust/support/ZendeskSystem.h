#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/lifecycle/Singleton.h"
#include "app/records/remoteconfig/SupportData.h"
#include "app/records/remoteconfig/ZendeskPriorityFields.h"
#include "engine/net/HttpClient.h"

namespace trelvik {

// What the support screen hands over: the picked reason, the e-mail and the message.
struct ZendeskTicketData {
    ReasonData reason;
    std::string email;
    std::string message;
};

// One custom field of a ticket: a text, or a number (the money fields).
using ZendeskFieldValue = std::variant<std::string, double>;
struct ZendeskCustomField {
    std::int64_t id = 0;
    std::optional<ZendeskFieldValue> value;
};

// Files support tickets with the support service's requests API. The
// ticket carries the app's, the device's and the user's diagnostic values as
// custom fields.
class ZendeskSystem : public Singleton<ZendeskSystem> {
public:
    static constexpr const char* kRequestsPath = "/api/v2/requests.json";
    static constexpr double kRequestTimeoutSeconds = 10.0;

    // ---- settings: the ticket goes to _addressPrefix + brand + _supportDomain
    // + the requests path.
    std::string _addressPrefix = "https://";
    std::string _supportDomain = ".zendesk.com";

    // A brand is one DNS label (lower-case letters, digits, inner hyphens),
    // so the brand can never change the host the ticket goes to.
    static bool IsValidBrand(const std::string& brand);
    // Tickets are on: "support_data" is there, active, with a valid brand.
    static bool TicketsActive();
    // The requests endpoint for the brand; none for an invalid brand.
    std::optional<std::string> TicketAddress(const std::string& brand) const;

    // Files the ticket; exactly one of the two actions runs, on the main
    // thread, when the request ends (at once when tickets are off). Only a
    // 2xx answer counts as filed; a failure with an HTTP answer (or an
    // invalid request) is reported to the crash-report service.
    void CreateZendeskTicket(const ZendeskTicketData& ticket, std::function<void()> onSuccess,
                             std::function<void()> onError);

    // The custom fields in their order; a value of none is left out of a ticket.
    static std::vector<ZendeskCustomField> GetFields(const std::string& reasonKey);
    // The first priority field whose thresholds the user's earnings pass.
    static std::optional<std::pair<std::int64_t, std::string>> GetPriorityField();
    static std::optional<std::pair<std::int64_t, std::string>> GetPriorityField(
        const std::optional<ZendeskPriorityFields>& fields, double totalEarnings, int retentionDays);
    // The request body.
    static nlohmann::json BuildRequestBody(const ZendeskTicketData& ticket);

    // The transport; by default a libcurl client of its own.
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::HttpClient> _client;
    std::shared_ptr<int> _liveness = std::make_shared<int>(0);
};

}  // namespace trelvik
