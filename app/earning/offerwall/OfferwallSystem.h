#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The offer walls. Only what the backend client calls is here yet; the
// offer-wall feature fills it in.
class OfferwallSystem : public Singleton<OfferwallSystem> {
public:
    // Reserves the coins of completed offers not yet animated; called for
    // every balance answer before the backend coins detector's pre-reserve.
    virtual void ReservePendingOfferCoins() {}
    // Called by the start-up once the payout list has arrived.
    virtual void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
