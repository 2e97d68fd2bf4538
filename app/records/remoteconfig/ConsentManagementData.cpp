#include "app/records/remoteconfig/ConsentManagementData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, ConsentManagementData& record) {
    RecordJson::RequireObject(j, "ConsentManagementData");
    ConsentManagementData r;
    RecordJson::Member(j, "cmp_enabled", r.cmp_enabled);
    RecordJson::Member(j, "ruleset_id", r.ruleset_id);
    RecordJson::Member(j, "requires_cmp_consent", r.requires_cmp_consent);
    RecordJson::Member(j, "required_purposes_ids", r.required_purposes_ids);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const ConsentManagementData& r) {
    j = nlohmann::json{
        {"cmp_enabled", r.cmp_enabled},
        {"ruleset_id", r.ruleset_id},
        {"requires_cmp_consent", r.requires_cmp_consent},
        {"required_purposes_ids", r.required_purposes_ids},
    };
}

}  // namespace trelvik
