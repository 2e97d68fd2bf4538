#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/AdUnit.h"

namespace trelvik {

// "ad_units_data": the interstitial and rewarded ad units, in priority order.
struct AdsUnitsData {
    std::vector<AdUnit> interstitial_units;
    std::vector<AdUnit> rewarded_units;

    bool operator==(const AdsUnitsData&) const = default;
};

void from_json(const nlohmann::json& j, AdsUnitsData& record);
void to_json(nlohmann::json& j, const AdsUnitsData& record);

}  // namespace trelvik
