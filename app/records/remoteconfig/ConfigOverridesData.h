#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// One candidate value of an override: applied when one of its named
// conditions holds for the install (or always, with no names).
struct ConfigOverrideData {
    std::string name;                     // for the log
    std::vector<std::string> conditions;  // names of "config_override_conditions" entries
    nlohmann::json config;                // the item's new value; null when absent

    // The text the item loads: a JSON string's content, any other value's
    // JSON text. Throws std::invalid_argument when the entry has no config.
    std::string ConfigText() const;

    bool operator==(const ConfigOverrideData&) const = default;
};

// The value of an override key ("<key>_generic_override").
struct ConfigOverridesData {
    std::vector<ConfigOverrideData> overrides;

    bool operator==(const ConfigOverridesData&) const = default;
};

void from_json(const nlohmann::json& j, ConfigOverrideData& record);
void to_json(nlohmann::json& j, const ConfigOverrideData& record);
void from_json(const nlohmann::json& j, ConfigOverridesData& record);
void to_json(nlohmann::json& j, const ConfigOverridesData& record);

}  // namespace trelvik
