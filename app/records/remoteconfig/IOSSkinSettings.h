#pragma once

#include <nlohmann/json.hpp>

namespace trelvik {

// "ios_skin_settings": switches of the iOS build (inactive on Android).
struct IOSSkinSettings {
    bool use_android_texts = false;
    bool disable_feedback = false;
    bool disable_news = false;
    bool keep_history_button_active = false;
    bool history_as_cashout = false;
    bool show_feedback_button = false;
    bool sliding_balance_show_cashout_container = false;
    bool show_redeem_button_in_profile = false;

    // Each flag of `settings`, or false when there are no settings.
    static bool UseAndroidTexts(const IOSSkinSettings* settings);
    static bool DisableFeedback(const IOSSkinSettings* settings);
    static bool DisableNews(const IOSSkinSettings* settings);
    static bool KeepHistoryButtonActive(const IOSSkinSettings* settings);
    static bool HistoryAsCashout(const IOSSkinSettings* settings);
    static bool ShowFeedbackButton(const IOSSkinSettings* settings);
    static bool SlidingBalanceShowCashoutContainer(const IOSSkinSettings* settings);
    static bool ShowRedeemButtonInProfile(const IOSSkinSettings* settings);

    bool operator==(const IOSSkinSettings&) const = default;
};

void from_json(const nlohmann::json& j, IOSSkinSettings& record);
void to_json(nlohmann::json& j, const IOSSkinSettings& record);

}  // namespace trelvik
