#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// A ticket field of the support service that marks priority above revenue thresholds.
struct ZendeskPriorityField {
    std::int64_t field_id = 0;
    double avg_daily_rev_threshold = 0.0;
    double total_revenue_threshold = 0.0;

    bool operator==(const ZendeskPriorityField&) const = default;
};

// "zendesk_priority_fields".
struct ZendeskPriorityFields {
    std::vector<ZendeskPriorityField> priority_fields;

    bool operator==(const ZendeskPriorityFields&) const = default;
};

void from_json(const nlohmann::json& j, ZendeskPriorityField& record);
void to_json(nlohmann::json& j, const ZendeskPriorityField& record);
void from_json(const nlohmann::json& j, ZendeskPriorityFields& record);
void to_json(nlohmann::json& j, const ZendeskPriorityFields& record);

}  // namespace trelvik
