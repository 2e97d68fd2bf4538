#include "app/records/remoteconfig/IOSSkinSettings.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

bool IOSSkinSettings::UseAndroidTexts(const IOSSkinSettings* s) { return s != nullptr && s->use_android_texts; }
bool IOSSkinSettings::DisableFeedback(const IOSSkinSettings* s) { return s != nullptr && s->disable_feedback; }
bool IOSSkinSettings::DisableNews(const IOSSkinSettings* s) { return s != nullptr && s->disable_news; }
bool IOSSkinSettings::KeepHistoryButtonActive(const IOSSkinSettings* s) {
    return s != nullptr && s->keep_history_button_active;
}
bool IOSSkinSettings::HistoryAsCashout(const IOSSkinSettings* s) { return s != nullptr && s->history_as_cashout; }
bool IOSSkinSettings::ShowFeedbackButton(const IOSSkinSettings* s) { return s != nullptr && s->show_feedback_button; }
bool IOSSkinSettings::SlidingBalanceShowCashoutContainer(const IOSSkinSettings* s) {
    return s != nullptr && s->sliding_balance_show_cashout_container;
}
bool IOSSkinSettings::ShowRedeemButtonInProfile(const IOSSkinSettings* s) {
    return s != nullptr && s->show_redeem_button_in_profile;
}

void from_json(const nlohmann::json& j, IOSSkinSettings& record) {
    RecordJson::RequireObject(j, "IOSSkinSettings");
    IOSSkinSettings r;
    RecordJson::Member(j, "use_android_texts", r.use_android_texts);
    RecordJson::Member(j, "disable_feedback", r.disable_feedback);
    RecordJson::Member(j, "disable_news", r.disable_news);
    RecordJson::Member(j, "keep_history_button_active", r.keep_history_button_active);
    RecordJson::Member(j, "history_as_cashout", r.history_as_cashout);
    RecordJson::Member(j, "show_feedback_button", r.show_feedback_button);
    RecordJson::Member(j, "sliding_balance_show_cashout_container", r.sliding_balance_show_cashout_container);
    RecordJson::Member(j, "show_redeem_button_in_profile", r.show_redeem_button_in_profile);
    record = r;
}

void to_json(nlohmann::json& j, const IOSSkinSettings& r) {
    j = nlohmann::json{
        {"use_android_texts", r.use_android_texts},
        {"disable_feedback", r.disable_feedback},
        {"disable_news", r.disable_news},
        {"keep_history_button_active", r.keep_history_button_active},
        {"history_as_cashout", r.history_as_cashout},
        {"show_feedback_button", r.show_feedback_button},
        {"sliding_balance_show_cashout_container", r.sliding_balance_show_cashout_container},
        {"show_redeem_button_in_profile", r.show_redeem_button_in_profile},
    };
}

}  // namespace trelvik
