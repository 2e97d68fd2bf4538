#include "app/records/remoteconfig/AdSystemConfig.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, AdSystemConfig& record) {
    RecordJson::RequireObject(j, "AdSystemConfig");
    AdSystemConfig r;
    RecordJson::Member(j, "ads_disabled", r.ads_disabled);
    RecordJson::Member(j, "ads_game_icon_link", r.ads_game_icon_link);
    RecordJson::Member(j, "appopen_enabled", r.appopen_enabled);
    RecordJson::Member(j, "appopen_can_show_after_ad", r.appopen_can_show_after_ad);
    RecordJson::Member(j, "appopen_min_pause", r.appopen_min_pause);
    RecordJson::Member(j, "appopen_coins_reward", r.appopen_coins_reward);
    RecordJson::Member(j, "interstitial_active_period_start", r.interstitial_active_period_start);
    RecordJson::Member(j, "interstitial_session_start", r.interstitial_session_start);
    RecordJson::Member(j, "interstitial_time_start", r.interstitial_time_start);
    RecordJson::Member(j, "ad_break_warning_time", r.ad_break_warning_time);
    RecordJson::Member(j, "request_balance_delay", r.request_balance_delay);
    RecordJson::Member(j, "use_amazon", r.use_amazon);
    RecordJson::Member(j, "amazon_android_app_id", r.amazon_android_app_id);
    RecordJson::Member(j, "min_time_between_ads", r.min_time_between_ads);
    RecordJson::Member(j, "interstitial_placements", r.interstitial_placements);
    RecordJson::Member(j, "coin_reward_popup_enabled", r.coin_reward_popup_enabled);
    RecordJson::Member(j, "coin_reward_popup_min_lifetime_playtime", r.coin_reward_popup_min_lifetime_playtime);
    RecordJson::Member(j, "coin_reward_popup_min_session_playtime", r.coin_reward_popup_min_session_playtime);
    RecordJson::Member(j, "coin_reward_popup_cooldown", r.coin_reward_popup_cooldown);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const AdSystemConfig& r) {
    j = nlohmann::json{
        {"ads_disabled", r.ads_disabled},
        {"ads_game_icon_link", r.ads_game_icon_link},
        {"appopen_enabled", r.appopen_enabled},
        {"appopen_can_show_after_ad", r.appopen_can_show_after_ad},
        {"appopen_min_pause", r.appopen_min_pause},
        {"appopen_coins_reward", r.appopen_coins_reward},
        {"interstitial_active_period_start", r.interstitial_active_period_start},
        {"interstitial_session_start", r.interstitial_session_start},
        {"interstitial_time_start", r.interstitial_time_start},
        {"ad_break_warning_time", r.ad_break_warning_time},
        {"request_balance_delay", r.request_balance_delay},
        {"use_amazon", r.use_amazon},
        {"amazon_android_app_id", r.amazon_android_app_id},
        {"min_time_between_ads", r.min_time_between_ads},
        {"interstitial_placements", r.interstitial_placements},
        {"coin_reward_popup_enabled", r.coin_reward_popup_enabled},
        {"coin_reward_popup_min_lifetime_playtime", r.coin_reward_popup_min_lifetime_playtime},
        {"coin_reward_popup_min_session_playtime", r.coin_reward_popup_min_session_playtime},
        {"coin_reward_popup_cooldown", r.coin_reward_popup_cooldown},
    };
}

}  // namespace trelvik
