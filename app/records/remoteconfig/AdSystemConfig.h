#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// "ad_system_config": switches and limits of the ad system.
struct AdSystemConfig {
    bool ads_disabled = false;
    std::string ads_game_icon_link;
    bool appopen_enabled = false;
    bool appopen_can_show_after_ad = false;
    int appopen_min_pause = 0;
    int appopen_coins_reward = 0;
    int interstitial_active_period_start = 0;
    int interstitial_session_start = 0;
    int interstitial_time_start = 0;
    float ad_break_warning_time = 0.0f;
    // Seconds before the balance is requested again after an ad reward.
    float request_balance_delay = 0.0f;
    // Whether the pre-bid network is used.
    bool use_amazon = false;
    std::string amazon_android_app_id;
    float min_time_between_ads = 60.0f;
    std::map<std::string, int> interstitial_placements;
    bool coin_reward_popup_enabled = false;
    int coin_reward_popup_min_lifetime_playtime = 0;
    int coin_reward_popup_min_session_playtime = 0;
    int coin_reward_popup_cooldown = 0;

    const std::string& AmazonAppId() const { return amazon_android_app_id; }

    bool operator==(const AdSystemConfig&) const = default;
};

void from_json(const nlohmann::json& j, AdSystemConfig& record);
void to_json(nlohmann::json& j, const AdSystemConfig& record);

}  // namespace trelvik
