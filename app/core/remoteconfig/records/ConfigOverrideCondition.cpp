/*
 * Converts an attribution condition to and from JSON with the same four member names in both
 * directions.
 */
#include "app/core/remoteconfig/records/ConfigOverrideCondition.h"

#include "app/core/remoteconfig/records/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, ConfigOverrideCondition& record) {
    RecordJson::RequireObject(j, "ConfigOverrideCondition");
    // Filled separately and moved over last, so a throw on the way leaves the caller's record
    // unchanged.
    ConfigOverrideCondition r;
    RecordJson::Member(j, "name", r.name);
    RecordJson::Member(j, "network", r.network);
    RecordJson::Member(j, "campaign", r.campaign);
    RecordJson::Member(j, "site_id", r.site_id);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const ConfigOverrideCondition& r) {
    j = nlohmann::json{
        {"name", r.name},
        {"network", r.network},
        {"campaign", r.campaign},
        {"site_id", r.site_id},
    };
}

}  // namespace trelvik
