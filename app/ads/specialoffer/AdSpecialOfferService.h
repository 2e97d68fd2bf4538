#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The ad special offer. Only the start-up's entry is here yet; the
// advertising feature fills in the rest.
class AdSpecialOfferService : public Singleton<AdSpecialOfferService> {
public:
    virtual void Initialize() { ++_initializeCalls; }
    int InitializeCalls() const { return _initializeCalls; }
    // The coins of the current offer entry; 0 while there is none (no offer
    // is configured yet).
    virtual int CoinsReward() const { return 0; }

private:
    int _initializeCalls = 0;
};

}  // namespace trelvik
