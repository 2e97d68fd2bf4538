#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// Coin multipliers of the ad milestones (status answer). 0 means "not given":
// the readers apply a multiplier only when it is above 0.
struct AdMilestoneCoinMultipliers {
    float ad_special_offer_watched = 0.0f;
    float app_resume_ad_watched = 0.0f;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("ad_special_offer_watched", self.ad_special_offer_watched);
        v("app_resume_ad_watched", self.app_resume_ad_watched);
    }

    bool operator==(const AdMilestoneCoinMultipliers&) const = default;

    // The coins of a milestone of `base` coins under a multiplier: the base
    // itself for a multiplier of 0 or less; else the multiplier taken at its
    // shortest decimal value (as the record writes it), times the base,
    // rounded down (100 x 1.15 is 115). The app and the development backend
    // both count with it, so they agree to the coin.
    static std::int32_t MultipliedCoins(std::int32_t base, float multiplier);
};

void to_json(nlohmann::json& j, const AdMilestoneCoinMultipliers& record);
void from_json(const nlohmann::json& j, AdMilestoneCoinMultipliers& record);

}  // namespace trelvik
