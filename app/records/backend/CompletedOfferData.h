/*
 * Carries one credited offer between JSON and memory through a single field list.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// An offer the backend credited to the user (status answer, "completed_offers").
struct CompletedOfferData {
    std::int32_t id = 0;
    std::string provider_id;
    std::string offer_title;
    std::string task_name;
    std::int32_t coins = 0;
    std::string created_at;  // UTC time stamp
    std::string offer_icon_url;

    // Self is deduced const when writing and non-const when reading, so one list fits both
    // visitors. A member left out here would not travel, yet would still count in operator==.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("provider_id", self.provider_id);
        v("offer_title", self.offer_title);
        v("task_name", self.task_name);
        v("coins", self.coins);
        v("created_at", self.created_at);
        v("offer_icon_url", self.offer_icon_url);
    }

    // Time stamps compare as text, so two spellings of one instant are unequal.
    bool operator==(const CompletedOfferData&) const = default;
};

void to_json(nlohmann::json& j, const CompletedOfferData& record);
void from_json(const nlohmann::json& j, CompletedOfferData& record);

}  // namespace trelvik
