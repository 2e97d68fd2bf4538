/*
 * Adds an offer wall's own two members to the shared tile data and answers the base class's
 * virtual getters from them.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/PlayItemData.h"

namespace trelvik {

// One offer wall offered in the lists.
class OfferwallItemData : public PlayItemData {
public:
    std::string provider_id;  // "prodege" or "tapjoy"
    std::string localization_key_prefix;

    const std::string& Id() const override { return provider_id; }
    const std::string& LocalizationKeyPrefix() const override { return localization_key_prefix; }

    // Covers the base members too, through PlayItemData's own comparison.
    bool operator==(const OfferwallItemData&) const = default;

    // Friendship lets these free functions call the protected shared reader and writer of
    // PlayItemData.
    friend void from_json(const nlohmann::json& j, OfferwallItemData& record);
    friend void to_json(nlohmann::json& j, const OfferwallItemData& record);
};

void from_json(const nlohmann::json& j, OfferwallItemData& record);
void to_json(nlohmann::json& j, const OfferwallItemData& record);

}  // namespace trelvik
