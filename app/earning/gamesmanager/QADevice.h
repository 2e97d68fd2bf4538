#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// One test device of the games-manager feature.
struct QADevice {
    std::string Device;
    std::string OS;
    std::string IDFA;

    bool operator==(const QADevice&) const = default;
};

// JSON members carry the field names: {"Device":..,"OS":..,"IDFA":..}. Missing or
// null members read as the empty text.
void to_json(nlohmann::json& j, const QADevice& value);
void from_json(const nlohmann::json& j, QADevice& value);

}  // namespace trelvik
