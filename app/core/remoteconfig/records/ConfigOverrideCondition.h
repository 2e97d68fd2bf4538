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

    bool operator==(const ConfigOverrideCondition&) const = default;
};

void from_json(const nlohmann::json& j, ConfigOverrideCondition& record);
void to_json(nlohmann::json& j, const ConfigOverrideCondition& record);

}  // namespace trelvik
