#pragma once

#include <cstdint>
#include <functional>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UIText_CoinsWalletUpdateTimer;

// The coin-goal bar: its fill and percentage, and its reached and not-reached
// looks. While the coins of a reached goal are still counting up, it can wait
// for the animated counter to pass the goal before it shows the reached look.
// Only one is active at a time: the last one switched on.
class UI_BalanceGoalController : public UIBehaviourComponent {
public:
    using GoalCallback = std::function<void()>;

    // The goal bar currently switched on, or null.
    static inline UI_BalanceGoalController* Active = nullptr;

    // ---- designer data
    engine::Ref<engine::Image> _goalProgress;
    engine::Ref<engine::Text> _goalProgressText;
    engine::Ref<engine::Node> _goalContainer;
    engine::Ref<engine::Node> _goalNotReachedContainer;
    engine::Ref<engine::Node> _goalReachedContainer;
    engine::Ref<engine::Node> _goalCoinsSource;

    // The goal animation is still to play; refreshes wait for it.
    bool ShouldShowGoalAnimation = false;

    void Activate() override;
    void Deactivate() override;

    // Refreshes the bar from the balance service and the cashout controller.
    void UpdateView();
    // Waits for the animated counter to reach the goal (or, when it already
    // has, runs the callback at once).
    void EnsureVisualGoalTracking(std::int32_t goalTarget, GoalCallback onVisualGoalReached);
    void ClearGoalAnimationFlag();
    void SetGoalReachedState();
    engine::Vector3 GetGoalSourcePosition() const;
    bool IsGoalElementVisible() const;

    bool IsGoalRewardHandledByCallback() const { return _goalRewardHandledByCallback; }
    bool IsWaitingForVisualGoalReached() const { return _isWaitingForVisualGoalReached; }
    bool HasPendingGoalCallback() const { return static_cast<bool>(_onVisualGoalReachedCallback); }
    bool IsGoalAnimationActive() const { return ShouldShowGoalAnimation || _isWaitingForVisualGoalReached; }
    std::int32_t PendingGoalTarget() const { return _pendingGoalTarget; }

    // floor(total * 100 / goal) clamped to 0..100, in integers so that 53 of
    // 100 is 53 % and 999 of 1000 is 99 %. 0 when the goal is not positive.
    static int GoalPercentage(std::int64_t total, std::int64_t goal);

protected:
    void OnDestroy() override;

private:
    void UpdateGoalProgress(bool reached);
    void UpdateGoalProgressBeforeAnimation();
    void UpdateGoalProgressAnimated(std::int32_t animatedValue);
    void ShowProgress(std::int64_t value, std::int64_t goal);
    void OnAnimatedValueChanged(std::int32_t animatedValue);
    void OnVisualGoalReached();
    void ShowReached(bool reached);
    static engine::Routine TriggerQueueSoon(engine::Ref<UI_BalanceGoalController> self);

    std::int32_t _lastDisplayedBalance = 0;
    bool _isWaitingForVisualGoalReached = false;
    std::int32_t _pendingGoalTarget = 0;
    GoalCallback _onVisualGoalReachedCallback;
    bool _goalRewardHandledByCallback = false;

    engine::ScopedSubscription _balanceUpdate;
    engine::ScopedSubscription _languageChanged;
    engine::ScopedSubscription _animatedChanged;
};

// The goal bar that also feeds the displayed balance to a wallet timer text.
class UI_WalletBalanceUpdater : public UI_BalanceGoalController {
public:
    engine::Ref<UIText_CoinsWalletUpdateTimer> _coinsWalletUpdateTimer;

    void Activate() override;
    void Deactivate() override;
    void UpdateWalletBalance(std::int32_t balance);

private:
    engine::ScopedSubscription _displayedChanged;
};

}  // namespace trelvik
