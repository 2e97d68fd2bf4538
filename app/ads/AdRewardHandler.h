#pragma once

#include <string>

namespace trelvik {

class IAnimationController;

// Claims the coins a rewarded ad granted: the backend credits them, the
// claim flies them from the given source once the balance shows them.
class AdRewardHandler {
public:
    // Nothing for an amount of 0 or less. The claim marks the coins as a
    // pending ad reward until the backend has credited them.
    static void ClaimAdReward(int amount, IAnimationController* source, std::string placement);
};

}  // namespace trelvik
