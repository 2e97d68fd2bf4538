#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// One named attribution condition of "config_override_conditions" (a JSON array of
// them). Each pattern that is empty or "*" matches any install value.
struct ConfigOverrideCondition {
    std::string name;
    std::string network;
    std::string campaign;
    std::string site_id;

    // All three patterns pass for the install's network, campaign and site id.
    bool IsValid(const std::string& installNetwork, const std::string& installCampaign,
                 const std::string& installSiteId) const;
    // An empty pattern or "*" passes anything; otherwise an empty install
    // value fails, and the install value passes when it contains, ignoring
    // case, the pattern or one of its "|"-separated pieces (an empty piece
    // is contained in any value).
    static bool Check(const std::string& pattern, const std::string& installValue);

    bool operator==(const ConfigOverrideCondition&) const = default;
};

void from_json(const nlohmann::json& j, ConfigOverrideCondition& record);
void to_json(nlohmann::json& j, const ConfigOverrideCondition& record);

}  // namespace trelvik
