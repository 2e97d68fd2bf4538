/*
 * Converts one environment entry to and from JSON.
 */
#include "app/records/remoteconfig/OfferwallEnvironmentItem.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, OfferwallEnvironmentItem& record) {
    RecordJson::RequireObject(j, "OfferwallEnvironmentItem");
    // Members are read into a fresh local, so a throw leaves the caller's record as it was and
    // absent members become empty rather than keeping old text.
    OfferwallEnvironmentItem r;
    RecordJson::Member(j, "provider_id", r.provider_id);
    RecordJson::Member(j, "environment_key", r.environment_key);
    RecordJson::Member(j, "app_token", r.app_token);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const OfferwallEnvironmentItem& r) {
    j = nlohmann::json{
        {"provider_id", r.provider_id},
        {"environment_key", r.environment_key},
        {"app_token", r.app_token},
    };
}

}  // namespace trelvik
