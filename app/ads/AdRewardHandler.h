#pragma once

#include <string>

namespace trelvik {

class IAnimationController;

// Claims the coins of a watched offer video: the multiplied reward through
// the reward claim (it flies from the given source once the balance shows
// it), and the milestone with the amount before the multiplier.
class AdRewardHandler {
public:
    static constexpr const char* kMilestone = "ad_special_offer_watched";

    // Nothing for an amount of 0 or less.
    static void ClaimAdReward(int amount, IAnimationController* source, std::string placement);
    // The amount under the status answer's "ad_special_offer_watched"
    // multiplier; the amount itself without one.
    static int GetMultipliedReward(int amount);
};

}  // namespace trelvik
