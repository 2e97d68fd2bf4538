#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/BannerItem.h"

namespace trelvik {

// "banner_settings": the event banners of the home screen.
struct BannersData {
    bool enabled = false;
    std::vector<BannerItem> banners;

    bool operator==(const BannersData&) const = default;
};

void from_json(const nlohmann::json& j, BannersData& record);
void to_json(nlohmann::json& j, const BannersData& record);

}  // namespace trelvik
