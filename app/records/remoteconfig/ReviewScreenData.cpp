/*
 * Converts the rating prompt settings to and from JSON, with missing members falling back to off
 * and zero.
 */
#include "app/records/remoteconfig/ReviewScreenData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, ReviewScreenData& record) {
    RecordJson::RequireObject(j, "ReviewScreenData");
    ReviewScreenData r;
    RecordJson::Member(j, "show_review_screen", r.show_review_screen);
    RecordJson::Member(j, "show_google_rating", r.show_google_rating);
    // The threshold is read as a double and then narrowed to float, so 4.1 is kept as the nearest
    // float and is written back as about 4.0999999, not exactly 4.1.
    RecordJson::Member(j, "google_rating_threshold", r.google_rating_threshold);
    RecordJson::Member(j, "show_trustpilot_rating", r.show_trustpilot_rating);
    RecordJson::Member(j, "trustpilot_rating_threshold", r.trustpilot_rating_threshold);
    record = r;
}

// Writes all five members, including those still at their defaults.
void to_json(nlohmann::json& j, const ReviewScreenData& r) {
    j = nlohmann::json{
        {"show_review_screen", r.show_review_screen},
        {"show_google_rating", r.show_google_rating},
        {"google_rating_threshold", r.google_rating_threshold},
        {"show_trustpilot_rating", r.show_trustpilot_rating},
        {"trustpilot_rating_threshold", r.trustpilot_rating_threshold},
    };
}

}  // namespace trelvik
