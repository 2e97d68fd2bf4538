/*
 * Reads and writes a record without fields: members of the object read are ignored, and writing
 * gives an empty object.
 */
#include "app/earning/moneysafe/MoneySafeConfig.h"

#include "app/core/remoteconfig/records/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, MoneySafeConfig& record) {
    RecordJson::RequireObject(j, "MoneySafeConfig");
    record = MoneySafeConfig{};
}

void to_json(nlohmann::json& j, const MoneySafeConfig& /*record*/) {
    j = nlohmann::json::object();
}

}  // namespace trelvik
