#pragma once

#include "app/ui/conditions/BaseCondition.h"
#include "app/ui/conditions/PerInitSubscribedCondition.h"
#include "app/ui/conditions/RemoteConfigDependentCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

struct IOSSkinSettings;

// A condition on a remote-configuration value that is re-asked when the
// configuration is initialised (TR_RemoteConfigSystem::OnInitialized, one
// subscription per Init).
class RemoteConfigReadyCondition : public PerInitSubscribedCondition {
protected:
    engine::Event<>* Source() const override;
};

// The goal bar of the home screen is hidden: the configuration is ready and
// "hide_goal_home_screen" is true.
class Condition_HideGoalContainer : public RemoteConfigReadyCondition {
public:
    bool IsMet() const override;
};

// The new top bar is switched on: the configuration is ready and
// "top_bar_ui_upgrade" is true.
class Condition_NewTopBarEnabled : public RemoteConfigReadyCondition {
public:
    bool IsMet() const override;
};

// The build is an iOS build: never in this one.
class UI_ConditionIsIOS : public BaseCondition {
public:
    void Init() override {}
    void Destroy() override {}
    bool IsMet() const override { return false; }
};

// ---- the iOS build's switches: inactive here, so first-match lookups skip them

// The configuration is ready and "change_coins_to_stars" is true.
class UI_IOS_ChangeCoinsToStarsCondition : public RemoteConfigDependentCondition {
public:
    bool IsMet() const override;
    bool IsActive() const override { return false; }
};

// The configuration is ready and one flag of "ios_skin_settings" is true (a
// missing setting reads false).
class IOSSkinSettingCondition : public RemoteConfigDependentCondition {
public:
    using Flag = bool (*)(const IOSSkinSettings*);
    explicit IOSSkinSettingCondition(Flag flag) : _flag(flag) {}

    bool IsMet() const override;
    bool IsActive() const override { return false; }

private:
    Flag _flag;
};

// "sliding_balance_show_cashout_container"
class UI_ConditionSlidingBalanceShowCashoutContainer : public IOSSkinSettingCondition {
public:
    UI_ConditionSlidingBalanceShowCashoutContainer();
};
// "disable_news"
class UI_IOS_DisableNewsCondition : public IOSSkinSettingCondition {
public:
    UI_IOS_DisableNewsCondition();
};
// "history_as_cashout"
class UI_IOS_HistoryAsCashoutCondition : public IOSSkinSettingCondition {
public:
    UI_IOS_HistoryAsCashoutCondition();
};
// "keep_history_button_active"
class UI_IOS_KeepHistoryButtonActiveCondition : public IOSSkinSettingCondition {
public:
    UI_IOS_KeepHistoryButtonActiveCondition();
};
// "show_feedback_button"
class UI_IOS_ShowFeedbackButtonCondition : public IOSSkinSettingCondition {
public:
    UI_IOS_ShowFeedbackButtonCondition();
};
// "show_redeem_button_in_profile"
class UI_IOS_ShowRedeemButtonInProfileCondition : public IOSSkinSettingCondition {
public:
    UI_IOS_ShowRedeemButtonInProfileCondition();
};
// "use_android_texts"
class UI_IOS_UseAndroidTextsCondition : public IOSSkinSettingCondition {
public:
    UI_IOS_UseAndroidTextsCondition();
};

}  // namespace trelvik
