#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/BackendAnimationSources.h"
#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Finds the coins the backend credited on its own (an offer completed
// elsewhere, a task group's bonus, the coin-goal bonus, coins the service
// granted) and flies them in. For each balance answer it works out how much
// of the increase no other feature flies itself (tasks, offer walls and an
// ad claim waiting for its credit fly their own coins), reserves that rest
// before the new total is set and asks the reward queue to fly it from the
// counter; a crossed coin goal has its bonus reserved and flown from the
// goal bar once the bar has visibly reached the goal.
//
// The ledger it keeps: it releases nothing it did not reserve, and every coin
// it reserves is either flown (the queue gives it back) or released when its
// wait times out. An increase that arrives while the tasks feature plays its
// reward animation is reserved and held until that animation ends.
class BackendCoinsDetector : public Singleton<BackendCoinsDetector> {
public:
    // Every wait of the goal-bonus routine ends after this many seconds.
    static constexpr double GoalRewardTimeout = 60.0;

    // Called for each balance answer, before the new total is set.
    virtual void PreReserveBackendIncrease(std::int32_t newBalance, std::int32_t goalTarget, std::int32_t goalReward,
                                           bool goalEnabled);
    // The same, with the goal as the cashout controller holds it.
    void PreReserveBackendIncrease(std::int32_t newBalance);
    // Follows the backend client's balance updates (after an answer has been
    // applied, and when the goal is set as reached).
    void OnBalanceUpdate();
    // The tasks feature's reward animation has ended: the increase held back
    // meanwhile flies now.
    void ProcessDeferredBalanceUpdate();
    // The goal bar saw the goal newly reached: reserves the bonus and flies it
    // once the bar has visibly reached the goal; nothing when it was already
    // requested for this goal.
    virtual void RequestGoalBonusIfNeeded(std::int32_t goalTarget, std::int32_t goalReward);
    // A balance answer carries a new active period: nothing flies for the reset.
    virtual void ResetForNewPeriod(std::int32_t newBalance);

    // Coins already flown as backend coins while the offer-wall section was
    // open: the offer-wall feature takes them off what it would fly again.
    // Returns how many of `amount` were taken.
    int ConsumePreAnimatedOfferwallCoins(int amount);
    void ClearPreAnimatedOfferwallCoins() { _preAnimatedOfferwallCoins = 0; }
    int PreAnimatedOfferwallCoins() const { return _preAnimatedOfferwallCoins; }

    // Coins of completed offers the offer-wall feature flies itself: the
    // larger of the status answer's and the feature's own list, never below 0.
    int GetPendingOfferwallRewards() const;
    bool IsOfferwallActivated() const { return _offerwallAnimationController.IsActivated(); }
    bool IsGoalRewardRequested() const { return _coinGoalBonusRequested; }
    // A goal-bonus routine is still waiting or flying.
    bool IsGoalRoutineRunning() const;
    // Clears the active goal bar's animation flags (or warns that there is none).
    static void TryClearGoalAnimationFlag(const std::string& caller);

    bool IsInitialized() const { return _isInitialized; }
    std::int32_t LastTotalBalance() const { return _lastTotalBalance; }
    std::optional<std::int32_t> DeferredBalanceUpdate() const { return _deferredBalanceUpdate; }
    // Coins reserved for an increase held back during the tasks animation.
    int HeldDeferredCoins() const { return _heldDeferredCoins; }

    DefaultBackendAnimationController& DefaultSource() { return _defaultAnimationController; }
    GoalAnimationSourceController& GoalSource() { return _goalAnimationController; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::int32_t BalanceBefore() const;
    void LoadStoredBalance();
    void Store(std::int32_t total);
    bool IsGoalCrossing(std::int64_t before, std::int64_t after, std::int32_t target, std::int32_t reward,
                        bool enabled) const;
    // The bonus of this goal was already reserved and handled once.
    bool IsGoalHandled(std::int32_t target) const { return _handledGoalTarget && *_handledGoalTarget == target; }
    void ReserveGoalBonus(std::int32_t target, std::int32_t reward, std::int32_t balanceBefore,
                          const std::string& metadata);
    void RequestBackendCoins(int amount, int balanceBefore, const char* metadata);
    bool IsTasksAnimationInProgress() const;
    void ReleaseHeldDeferredCoins();
    void PruneGoalRoutines();
    engine::Routine WaitAndRequestGoalReward(std::int32_t target, std::int32_t bonus, std::int32_t balanceBefore,
                                             std::string metadata);

    std::int32_t _lastTotalBalance = 0;
    bool _isInitialized = false;
    DefaultBackendAnimationController _defaultAnimationController;
    GoalAnimationSourceController _goalAnimationController;
    OfferwallAnimationSourceController _offerwallAnimationController;
    std::optional<std::int32_t> _deferredBalanceUpdate;
    std::optional<std::int32_t> _balanceBeforeDeferred;
    bool _isProcessingDeferred = false;
    bool _skipDeferralOnNextUpdate = false;
    bool _coinGoalBonusRequested = false;
    std::vector<engine::RoutineHandle> _goalRoutines;
    std::int32_t _lastProcessedBalance = -1;
    int _preAnimatedOfferwallCoins = 0;

    // Reserved by the pre-reserve for an increase held back while the tasks
    // animation runs; flown (or released) when the deferred update is processed.
    int _heldDeferredCoins = 0;
    // The deferred update was measured by the pre-reserve (its coins, maybe
    // none, are held); it is flown as it is, never measured again.
    bool _deferralIsHeld = false;
    // The goal whose bonus was reserved this period; a second request for it
    // (a goal bar that comes on screen after the bonus timed out, say) is
    // refused until the balance falls below it again.
    std::optional<std::int32_t> _handledGoalTarget;

    engine::ScopedSubscription _storageInitialized;
    engine::ScopedSubscription _balanceUpdate;
};

}  // namespace trelvik
