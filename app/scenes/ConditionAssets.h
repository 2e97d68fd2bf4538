#pragma once

#include "app/balance/conditions/BalanceConditions.h"
#include "app/earning/tasks/TasksConditions.h"
#include "app/ui/conditions/RemoteConfigConditions.h"
#include "engine/scene/World.h"

namespace trelvik {

// The app's condition assets: one instance of each condition for the whole
// run (world), shared by every component the scene builders give it to.
// Made on first use; it outlives the scenes' objects, whose components let go
// of the conditions when they are destroyed.
class ConditionAssets {
public:
    explicit ConditionAssets(engine::World& world);
    static ConditionAssets& Of(engine::World& world) { return world.GetService<ConditionAssets>(); }

    ConditionAssets(const ConditionAssets&) = delete;
    ConditionAssets& operator=(const ConditionAssets&) = delete;

    // ---- remote configuration
    Condition_HideGoalContainer hideGoalContainer;
    Condition_NewTopBarEnabled newTopBarEnabled;

    // ---- balance
    Condition_GoalEnabled goalEnabled;
    Condition_BalanceZero balanceZero;
    Condition_BalanceIsInitial balanceIsInitial;

    // ---- tasks
    Condition_TasksEnabled tasksEnabled;
    Condition_TasksRedDotEnabled tasksRedDotEnabled;

    // ---- the iOS build's (inactive in this one)
    UI_ConditionIsIOS isIOS;
    UI_ConditionSlidingBalanceShowCashoutContainer slidingBalanceShowCashoutContainer;
    UI_IOS_ChangeCoinsToStarsCondition changeCoinsToStars;
    UI_IOS_DisableNewsCondition disableNews;
    UI_IOS_HistoryAsCashoutCondition historyAsCashout;
    UI_IOS_KeepHistoryButtonActiveCondition keepHistoryButtonActive;
    UI_IOS_ShowFeedbackButtonCondition showFeedbackButton;
    UI_IOS_ShowRedeemButtonInProfileCondition showRedeemButtonInProfile;
    UI_IOS_UseAndroidTextsCondition useAndroidTexts;
};

}  // namespace trelvik
