/*
 * Turns the rise between two balance totals into one reward request, after taking off what ad
 * claims wait for and what is already reserved. The new total then becomes the baseline for the
 * next rise, in memory and in storage.
 */
#include "app/backend/BackendCoinsDetector.h"

#include <algorithm>
#include <string>

#include "app/ads/AdContainerView.h"
#include "app/backend/BalanceService.h"
#include "app/backend/PendingRewardsQueue.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

std::int32_t BackendCoinsDetector::BalanceBefore() const {
    // Until the first Store the total kept in storage is the baseline, or 0 without storage; a
    // negative total counts as 0.
    if (_isInitialized) return std::max(0, _lastTotalBalance);
    auto* storage = StorageSystem::Instance();
    return storage ? std::max(0, storage->storedLastBalanceDisplayed.Value()) : 0;
}

void BackendCoinsDetector::Store(std::int32_t total) {
    _lastTotalBalance = total;
    _isInitialized = true;
    if (auto* storage = StorageSystem::Instance()) storage->storedLastBalanceDisplayed.SetValue(total);
}

void BackendCoinsDetector::PreReserveBackendIncrease(std::int32_t newBalance, std::int32_t /*goalTarget*/,
                                                     std::int32_t /*goalReward*/, bool /*goalEnabled*/) {
    auto* balance = BalanceService::Instance();
    auto* queue = PendingRewardsQueue::Instance();
    // Leaving here skips Store, so a later answer still measures its rise from the old baseline.
    if (!balance || !queue) return;
    std::int64_t before = BalanceBefore();
    if (newBalance > before) {
        // From 100 to 160 with 20 pending and 10 reserved, 30 are left to fly.
        std::int64_t rest = std::int64_t{newBalance} - before - AdContainerView::GetTotalPendingAdRewards() -
                            balance->Reserved();
        if (rest > 0) {
            int amount = static_cast<int>(std::min<std::int64_t>(rest, INT32_MAX));
            int shown = balance->Displayed();
            TrelvikLogger::Log([amount, before] {
                return "[BackendCoinsDetector] " + std::to_string(amount) + " coins credited over " +
                       std::to_string(before);
            });
            balance->ReserveCoins(amount);
            queue->RequestReward(amount, queue->CreateFallbackAnimationController(), RewardSource::Backend,
                                 "balance_increase", shown);
        }
    }
    // Runs for a fall too, so a later rise is measured from the lower total.
    Store(newBalance);
}

void BackendCoinsDetector::ResetForNewPeriod(std::int32_t newBalance) { Store(newBalance); }

}  // namespace trelvik
