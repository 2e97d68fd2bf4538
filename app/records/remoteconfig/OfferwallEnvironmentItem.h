#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// The app token of one offer-wall provider in one backend environment.
struct OfferwallEnvironmentItem {
    std::string provider_id;
    std::string environment_key;
    std::string app_token;

    bool operator==(const OfferwallEnvironmentItem&) const = default;
};

void from_json(const nlohmann::json& j, OfferwallEnvironmentItem& record);
void to_json(nlohmann::json& j, const OfferwallEnvironmentItem& record);

}  // namespace trelvik
