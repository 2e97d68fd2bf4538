#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/balance/IAnimationController.h"
#include "app/balance/RewardSource.h"

namespace trelvik {

// Claims a reward that the backend credits on its own side (a rewarded ad):
// notes the balance at the claim, waits for the next balance answers, and as
// soon as the balance has grown hands the smaller of the expected amount and
// the growth to the reward queue, which flies it in. Without growth within
// 15 s the claim ends without coins; coins credited later come with the
// backend's own increase.
//
// Several claims may wait at once. They take from one growth in the order
// they were made, each from what the earlier ones left, so one credit never
// flies twice. While ad claims wait, the pending ad mark holds the sum of
// their expected amounts.
class RewardClaimHandler {
public:
    static constexpr double ClaimTimeoutSeconds = 15.0;

    // Returns at once. Nothing happens for an amount of 0 or less, without a
    // source, or without a backend client (nothing would ever answer it).
    static void ClaimReward(int expectedAmount, IAnimationController* source, RewardSource sourceType,
                            std::string metadata, bool trackAsPendingAd);

    // Claims still waiting for their growth.
    static int WaitingClaims();
    // What the waiting ad claims expect in all.
    static int PendingAdAmount();

private:
    struct Claim;
    friend struct Claim;
    static void OnBalanceUpdated(const std::shared_ptr<Claim>& claim);
    static void End(const std::shared_ptr<Claim>& claim);
    static void UpdatePendingAdMark();

    static inline std::vector<std::weak_ptr<Claim>> _waiting;
    // Every coin any claim has taken so far; a claim leaves out what others
    // took after it was made.
    static inline std::int64_t _growthTaken = 0;
};

}  // namespace trelvik
