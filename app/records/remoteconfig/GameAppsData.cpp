#include "app/records/remoteconfig/GameAppsData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, GameAppsData& record) {
    RecordJson::RequireObject(j, "GameAppsData");
    GameAppsData r;
    RecordJson::Member(j, "gameApps", r.gameApps);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const GameAppsData& r) {
    j = nlohmann::json{{"gameApps", r.gameApps}};
}

}  // namespace trelvik
