#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

struct BalanceData;

// The tasks feature: the current task group and its rewards. A stand-in for
// now: it holds no task group, so every query answers as without one.
class TasksSystem : public Singleton<TasksSystem> {
public:
    // Stand-in: only marks the system initialised (no stored task group is
    // loaded); called before the remote configuration is ready.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Coins of finished tasks not yet animated (plus the group's reward while
    // its animation is pending): 0, as there is no task group yet.
    virtual int GetUnclaimedBalance() const { return 0; }
    // The current task group's coins: 0, as there is no task group yet.
    virtual int TaskGroupReward() const { return 0; }
    virtual bool IsMainRewardAnimationPending() const { return false; }

    // Stand-in: reserves nothing; called for every balance answer before the
    // backend coins detector's pre-reserve.
    virtual void ReservePendingTaskCoins(const BalanceData& /*answer*/) {}
    // Stand-in: ignores the answer's task group.
    virtual void SetData(const BalanceData& /*answer*/) {}

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
