#pragma once

#include <cstdint>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Finds the coins the backend credited on its own. Only what the backend
// client calls is here yet; the detector's own issue fills it in.
class BackendCoinsDetector : public Singleton<BackendCoinsDetector> {
public:
    // Called for each balance answer, before the new total is set.
    virtual void PreReserveBackendIncrease(std::int32_t /*newBalance*/, std::int32_t /*goalTarget*/,
                                           std::int32_t /*goalReward*/, bool /*goalEnabled*/) {}
    // The goal was newly reached: reserves the bonus and asks the backend
    // for it once.
    virtual void RequestGoalBonusIfNeeded(std::int32_t /*goalTarget*/, std::int32_t /*goalReward*/) {}
    // Called when a balance answer carries a new active period.
    virtual void ResetForNewPeriod(std::int32_t /*newBalance*/) {}
};

}  // namespace trelvik
