#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// The app's rating in one store; all zero and empty when unknown.
struct StoreRating {
    float rating = 0.0f;
    std::int32_t number_of_reviews = 0;
    std::int32_t number_of_ratings = 0;
    std::string last_updated_at;  // UTC time stamp

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("rating", self.rating);
        v("number_of_reviews", self.number_of_reviews);
        v("number_of_ratings", self.number_of_ratings);
        v("last_updated_at", self.last_updated_at);
    }

    bool operator==(const StoreRating&) const = default;
};

// The answer of "/app_rating": both ratings, a missing one read as empty.
struct RatingResponseData {
    StoreRating google_play;
    StoreRating trustpilot;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("google_play", self.google_play);
        v("trustpilot", self.trustpilot);
    }

    bool operator==(const RatingResponseData&) const = default;
};

void to_json(nlohmann::json& j, const StoreRating& record);
void from_json(const nlohmann::json& j, StoreRating& record);
void to_json(nlohmann::json& j, const RatingResponseData& record);
void from_json(const nlohmann::json& j, RatingResponseData& record);

}  // namespace trelvik
