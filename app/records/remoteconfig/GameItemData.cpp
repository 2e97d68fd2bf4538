#include "app/records/remoteconfig/GameItemData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, GameItemData& record) {
    RecordJson::RequireObject(j, "GameItemData");
    GameItemData r;
    PlayItemData::ReadPlayItemMembers(j, r);
    RecordJson::Member(j, "bundle_id", r.bundle_id);
    RecordJson::Member(j, "bundle_id_ios", r.bundle_id_ios);
    RecordJson::Member(j, "link_store", r.link_store);
    RecordJson::Member(j, "deeplink", r.deeplink);
    RecordJson::Member(j, "game_key", r.game_key);
    RecordJson::Member(j, "apple_app_id", r.apple_app_id);
    RecordJson::Member(j, "android_custom_store", r.android_custom_store);
    RecordJson::Member(j, "ios_custom_store", r.ios_custom_store);
    RecordJson::Member(j, "one_link_id", r.one_link_id);
    RecordJson::Member(j, "min_supported_version", r.min_supported_version);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const GameItemData& r) {
    j = nlohmann::json::object();
    PlayItemData::WritePlayItemMembers(j, r);
    j["bundle_id"] = r.bundle_id;
    j["bundle_id_ios"] = r.bundle_id_ios;
    j["link_store"] = r.link_store;
    j["deeplink"] = r.deeplink;
    j["game_key"] = r.game_key;
    j["apple_app_id"] = r.apple_app_id;
    j["android_custom_store"] = r.android_custom_store;
    j["ios_custom_store"] = r.ios_custom_store;
    j["one_link_id"] = r.one_link_id;
    j["min_supported_version"] = r.min_supported_version;
}

}  // namespace trelvik
