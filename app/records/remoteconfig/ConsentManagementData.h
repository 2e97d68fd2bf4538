#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// "consent_management_data": the consent-management platform's settings.
struct ConsentManagementData {
    bool cmp_enabled = false;
    std::string ruleset_id;
    bool requires_cmp_consent = false;
    std::vector<int> required_purposes_ids;

    bool operator==(const ConsentManagementData&) const = default;
};

void from_json(const nlohmann::json& j, ConsentManagementData& record);
void to_json(nlohmann::json& j, const ConsentManagementData& record);

}  // namespace trelvik
