/*
 * Converts the offer-wall configuration to and from JSON and finds app tokens in it by scanning
 * the environment entries in order.
 */
#include "app/records/remoteconfig/OfferwallConfigItem.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

std::string OfferwallConfigItem::GetAppToken(const std::string& offerwallId, const std::string& environmentKey) const {
    for (const auto& environment : offerwall_environments) {
        if (environment.provider_id == offerwallId && environment.environment_key == environmentKey) {
            return environment.app_token;
        }
    }
    // The result is also empty when the matching entry itself has an empty token, so callers
    // cannot tell the two cases apart.
    return {};
}

void from_json(const nlohmann::json& j, OfferwallConfigItem& record) {
    RecordJson::RequireObject(j, "OfferwallConfigItem");
    OfferwallConfigItem r;
    RecordJson::Member(j, "offerwall_providers", r.offerwall_providers);
    RecordJson::Member(j, "offerwall_environments", r.offerwall_environments);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const OfferwallConfigItem& r) {
    j = nlohmann::json{
        {"offerwall_providers", r.offerwall_providers},
        {"offerwall_environments", r.offerwall_environments},
    };
}

}  // namespace trelvik
