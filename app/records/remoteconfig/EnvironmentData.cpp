#include "app/records/remoteconfig/EnvironmentData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, EnvironmentData& record) {
    RecordJson::RequireObject(j, "EnvironmentData");
    EnvironmentData r;
    RecordJson::Member(j, "collector_endpoint", r.collector_endpoint);
    RecordJson::Member(j, "api_endpoint", r.api_endpoint);
    RecordJson::Member(j, "environment_key", r.environment_key);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const EnvironmentData& r) {
    j = nlohmann::json{
        {"collector_endpoint", r.collector_endpoint},
        {"api_endpoint", r.api_endpoint},
        {"environment_key", r.environment_key},
    };
}

}  // namespace trelvik
