#pragma once

#include <string_view>

namespace trelvik {

// Where a coin reward comes from. The values are fixed: they travel in logs
// and analytics by name and are stored nowhere by number, but keep them.
enum class RewardSource {
    Ads = 0,
    Task = 1,
    Daily = 2,
    IAP = 3,
    Goal = 4,
    Offerwall = 5,
    Backend = 6,
    Other = 7,
};

struct RewardSourceExtensions {
    // The coins are already in BalanceService::Total and their requester has
    // reserved them itself; the queue does not reserve them again.
    static constexpr bool IsAlreadyInBalance(RewardSource source) {
        return source == RewardSource::Task || source == RewardSource::Goal || source == RewardSource::Offerwall ||
               source == RewardSource::Backend;
    }
    // The reward waits in the queue until its animation source is on screen.
    static constexpr bool RequiresVisibleSource(RewardSource source) {
        return source == RewardSource::Task || source == RewardSource::Goal;
    }
    // "Ads", "Task", ... as the analytics event and the logs name it.
    static constexpr std::string_view Name(RewardSource source) {
        switch (source) {
            case RewardSource::Ads: return "Ads";
            case RewardSource::Task: return "Task";
            case RewardSource::Daily: return "Daily";
            case RewardSource::IAP: return "IAP";
            case RewardSource::Goal: return "Goal";
            case RewardSource::Offerwall: return "Offerwall";
            case RewardSource::Backend: return "Backend";
            case RewardSource::Other: return "Other";
        }
        return "Other";
    }
};

}  // namespace trelvik
