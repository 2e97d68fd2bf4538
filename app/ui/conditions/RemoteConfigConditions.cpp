/*
 * Answers yes-or-no questions from the remote configuration, reading the current value at each
 * call and caching nothing. The answers go through ReadyRemoteConfig and are false until it
 * returns a system, so a pair that expects false already matches by then if it asks an active
 * condition. The skin switches share one IsMet and differ just in the flag reader that their
 * constructors hand to the base.
 */
#include "app/ui/conditions/RemoteConfigConditions.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/records/remoteconfig/IOSSkinSettings.h"

namespace trelvik {

// Asks for the system itself and not for a ready one: the event returned is the one that announces
// readiness, and ReadyRemoteConfig would give null exactly while a condition waits for it.
engine::Event<>* RemoteConfigReadyCondition::Source() const {
    auto* system = TR_RemoteConfigSystem::Instance();
    return system ? &system->OnInitialized : nullptr;
}

bool Condition_HideGoalContainer::IsMet() const {
    auto* system = ReadyRemoteConfig();
    return system && system->hide_goal_home_screen.value;
}

bool Condition_NewTopBarEnabled::IsMet() const {
    auto* system = ReadyRemoteConfig();
    return system && system->top_bar_ui_upgrade.value;
}

bool UI_IOS_ChangeCoinsToStarsCondition::IsMet() const {
    auto* system = ReadyRemoteConfig();
    return system && system->change_coins_to_stars.value;
}

bool IOSSkinSettingCondition::IsMet() const {
    auto* system = ReadyRemoteConfig();
    // The settings value may be absent even when the configuration is ready, so it is tested
    // before the dereference below.
    if (!system || !system->ios_skin_settings.value) return false;
    return _flag(&*system->ios_skin_settings.value);
}

// These constructors are defined here because the header just forward-declares IOSSkinSettings,
// and naming its members needs the full type.
UI_ConditionSlidingBalanceShowCashoutContainer::UI_ConditionSlidingBalanceShowCashoutContainer()
    : IOSSkinSettingCondition(&IOSSkinSettings::SlidingBalanceShowCashoutContainer) {}
UI_IOS_DisableNewsCondition::UI_IOS_DisableNewsCondition() : IOSSkinSettingCondition(&IOSSkinSettings::DisableNews) {}
UI_IOS_HistoryAsCashoutCondition::UI_IOS_HistoryAsCashoutCondition()
    : IOSSkinSettingCondition(&IOSSkinSettings::HistoryAsCashout) {}
UI_IOS_KeepHistoryButtonActiveCondition::UI_IOS_KeepHistoryButtonActiveCondition()
    : IOSSkinSettingCondition(&IOSSkinSettings::KeepHistoryButtonActive) {}
UI_IOS_ShowFeedbackButtonCondition::UI_IOS_ShowFeedbackButtonCondition()
    : IOSSkinSettingCondition(&IOSSkinSettings::ShowFeedbackButton) {}
UI_IOS_ShowRedeemButtonInProfileCondition::UI_IOS_ShowRedeemButtonInProfileCondition()
    : IOSSkinSettingCondition(&IOSSkinSettings::ShowRedeemButtonInProfile) {}
UI_IOS_UseAndroidTextsCondition::UI_IOS_UseAndroidTextsCondition()
    : IOSSkinSettingCondition(&IOSSkinSettings::UseAndroidTexts) {}

}  // namespace trelvik
