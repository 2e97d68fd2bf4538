#pragma once

#include <nlohmann/json.hpp>

namespace trelvik {

// "money_safe_config": carries no settings yet; the feature is switched by the
// balance answer alone. Any object is accepted and its members are ignored.
struct MoneySafeConfig {
    bool operator==(const MoneySafeConfig&) const = default;
};

void from_json(const nlohmann::json& j, MoneySafeConfig& record);
void to_json(nlohmann::json& j, const MoneySafeConfig& record);

}  // namespace trelvik
