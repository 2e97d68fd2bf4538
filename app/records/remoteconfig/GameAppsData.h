#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/GameItemData.h"

namespace trelvik {

// "gaming_apps_data": the catalogue of the maker's games, in catalogue order.
struct GameAppsData {
    std::vector<GameItemData> gameApps;

    bool operator==(const GameAppsData&) const = default;
};

void from_json(const nlohmann::json& j, GameAppsData& record);
void to_json(nlohmann::json& j, const GameAppsData& record);

}  // namespace trelvik
