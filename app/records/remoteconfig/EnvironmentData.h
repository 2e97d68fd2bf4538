#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// "trelvik_environment_data": the backend endpoints of the selected environment.
struct EnvironmentData {
    std::string collector_endpoint;
    std::string api_endpoint;
    std::string environment_key;

    bool operator==(const EnvironmentData&) const = default;
};

void from_json(const nlohmann::json& j, EnvironmentData& record);
void to_json(nlohmann::json& j, const EnvironmentData& record);

}  // namespace trelvik
