#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/OfferwallEnvironmentItem.h"
#include "app/records/remoteconfig/OfferwallItemData.h"

namespace trelvik {

// "offerwall_config": the offer walls to offer, in order, and their app tokens.
struct OfferwallConfigItem {
    std::vector<OfferwallItemData> offerwall_providers;
    std::vector<OfferwallEnvironmentItem> offerwall_environments;

    // The app token of the first environment entry whose provider and environment key
    // both equal the given ones (exact comparison); empty when none matches.
    std::string GetAppToken(const std::string& offerwallId, const std::string& environmentKey) const;

    bool operator==(const OfferwallConfigItem&) const = default;
};

void from_json(const nlohmann::json& j, OfferwallConfigItem& record);
void to_json(nlohmann::json& j, const OfferwallConfigItem& record);

}  // namespace trelvik
