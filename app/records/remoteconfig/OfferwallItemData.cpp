/*
 * Converts an offer-wall tile to and from JSON, leaving the members it shares with other tiles to
 * PlayItemData.
 */
#include "app/records/remoteconfig/OfferwallItemData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, OfferwallItemData& record) {
    RecordJson::RequireObject(j, "OfferwallItemData");
    OfferwallItemData r;
    PlayItemData::ReadPlayItemMembers(j, r);
    RecordJson::Member(j, "provider_id", r.provider_id);
    RecordJson::Member(j, "localization_key_prefix", r.localization_key_prefix);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const OfferwallItemData& r) {
    // Starting from an empty object drops whatever j held, since the shared writer only sets its
    // own members.
    j = nlohmann::json::object();
    PlayItemData::WritePlayItemMembers(j, r);
    j["provider_id"] = r.provider_id;
    j["localization_key_prefix"] = r.localization_key_prefix;
}

}  // namespace trelvik
