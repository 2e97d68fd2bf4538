/*
 * Plain settings record whose defaults keep the prompts switched off until the configuration turns
 * them on.
 */
#pragma once

#include <nlohmann/json.hpp>

namespace trelvik {

// "review_screen_data": the trust screen's rating prompts.
struct ReviewScreenData {
    bool show_review_screen = false;
    bool show_google_rating = false;
    float google_rating_threshold = 0.0f;
    bool show_trustpilot_rating = false;
    float trustpilot_rating_threshold = 0.0f;

    // Thresholds are compared exactly, with no tolerance for float rounding.
    bool operator==(const ReviewScreenData&) const = default;
};

void from_json(const nlohmann::json& j, ReviewScreenData& record);
void to_json(nlohmann::json& j, const ReviewScreenData& record);

}  // namespace trelvik
