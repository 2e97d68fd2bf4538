#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The tasks feature: the current task group and its rewards.
class TasksSystem : public Singleton<TasksSystem> {
public:
    // Loads the stored task group; called before the remote configuration is ready.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Coins of finished tasks not yet animated (plus the group's reward while
    // its animation is pending); 0 without a task group.
    int GetUnclaimedBalance() const { return 0; }
    // The current task group's coins, 0 without a group.
    int TaskGroupReward() const { return 0; }
    bool IsMainRewardAnimationPending() const { return false; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
