#pragma once

#include <cstdint>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Finds the coins the backend credited on its own (an offer completed
// elsewhere, coins the service granted) and flies them in from the counter.
// Only the increase of each balance answer is handled here yet: the goal
// bonus, the tasks feature's deferral and the offer-wall bookkeeping come
// with the detector's own issue.
class BackendCoinsDetector : public Singleton<BackendCoinsDetector> {
public:
    // Called for each balance answer, before the new total is set: the part
    // of the increase that no other feature flies itself (not the coins an
    // ad claim waits for, nor what is already reserved) is reserved and
    // requested from the queue as one backend reward.
    virtual void PreReserveBackendIncrease(std::int32_t newBalance, std::int32_t goalTarget, std::int32_t goalReward,
                                           bool goalEnabled);
    // Called when a balance answer carries a new active period: nothing flies
    // for the reset.
    virtual void ResetForNewPeriod(std::int32_t newBalance);

    // The goal was newly reached: reserves the bonus and asks the backend for
    // it once. Nothing yet: the goal bonus comes with the detector's issue.
    virtual void RequestGoalBonusIfNeeded(std::int32_t /*goalTarget*/, std::int32_t /*goalReward*/) {}

    bool IsInitialized() const { return _isInitialized; }

private:
    // The balance the last increase was measured from.
    std::int32_t BalanceBefore() const;
    void Store(std::int32_t total);

    std::int32_t _lastTotalBalance = 0;
    bool _isInitialized = false;
};

}  // namespace trelvik
