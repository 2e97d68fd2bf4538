#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// One tier of the ad special offer: what a user of `user_type` gets once they have
// been active for `required_active_period`.
struct AdSpecialOfferConfigEntry {
    std::string user_type;
    int required_active_period = 0;
    int coins_reward = 0;
    int videos_available = 0;
    int cooldown = 0;              // seconds
    int min_time_between_ads = 0;  // seconds

    bool operator==(const AdSpecialOfferConfigEntry&) const = default;
};

// "ad_special_offer_config".
struct AdSpecialOfferConfig {
    bool enabled = false;
    std::vector<AdSpecialOfferConfigEntry> entries;

    // The "user_type" name of a user status: 1 "trelvik", 2 "restricted", 3 "banned",
    // 4 "ad_fallback", anything else "unknown".
    static std::string UserTypeForStatus(int userStatus);

    // The entry for a user of `userStatus` active for `activePeriod`: among the entries
    // whose "user_type" is exactly the status's name and whose "required_active_period"
    // is at most `activePeriod`, the one with the largest period (the first listed
    // among equals). None when disabled, without entries or without a match.
    // Logs the lookup on the ads channel (not when disabled or without entries).
    std::optional<AdSpecialOfferConfigEntry> GetEntry(int userStatus, int activePeriod) const;
    // The same choice without the log line, for those that are not the app
    // (the development backend answers from the same configuration).
    std::optional<AdSpecialOfferConfigEntry> SelectEntry(int userStatus, int activePeriod) const;

    bool operator==(const AdSpecialOfferConfig&) const = default;
};

void from_json(const nlohmann::json& j, AdSpecialOfferConfigEntry& record);
void to_json(nlohmann::json& j, const AdSpecialOfferConfigEntry& record);
void from_json(const nlohmann::json& j, AdSpecialOfferConfig& record);
void to_json(nlohmann::json& j, const AdSpecialOfferConfig& record);

}  // namespace trelvik
