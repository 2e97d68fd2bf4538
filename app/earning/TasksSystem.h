#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

struct BalanceData;

// The tasks feature: the current task group and its rewards.
class TasksSystem : public Singleton<TasksSystem> {
public:
    // Loads the stored task group; called before the remote configuration is ready.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Coins of finished tasks not yet animated (plus the group's reward while
    // its animation is pending); 0 without a task group.
    virtual int GetUnclaimedBalance() const { return 0; }
    // The current task group's coins, 0 without a group.
    virtual int TaskGroupReward() const { return 0; }
    virtual bool IsMainRewardAnimationPending() const { return false; }

    // Reserves the coins of the answer's finished tasks not yet animated;
    // called for every balance answer before the backend coins detector's
    // pre-reserve.
    virtual void ReservePendingTaskCoins(const BalanceData& /*answer*/) {}
    // Takes the answer's task group, when it carries one.
    virtual void SetData(const BalanceData& /*answer*/) {}

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
