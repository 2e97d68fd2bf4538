#pragma once

namespace trelvik {

// The home screen's ad section. Only its pending ad reward is here yet: the
// coins of a watched ad that the backend has not credited so far. The
// balance counter does not rewrite itself while it is above 0, and the
// detector of backend-credited coins leaves that much of an increase to the
// ad's own claim.
class AdContainerView {
public:
    static void SetPendingAdReward(int amount) { _staticPendingAdReward = amount; }
    static void ClearPendingAdReward() { _staticPendingAdReward = 0; }
    static int GetTotalPendingAdRewards() { return _staticPendingAdReward; }

private:
    static inline int _staticPendingAdReward = 0;
};

}  // namespace trelvik
