#include "app/records/remoteconfig/MoneySafeConfig.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, MoneySafeConfig& record) {
    RecordJson::RequireObject(j, "MoneySafeConfig");
    record = MoneySafeConfig{};
}

void to_json(nlohmann::json& j, const MoneySafeConfig& /*record*/) {
    j = nlohmann::json::object();
}

}  // namespace trelvik
