#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The ad special offer. Only the start-up's entry is here yet; the
// advertising feature fills in the rest.
class AdSpecialOfferService : public Singleton<AdSpecialOfferService> {
public:
    virtual void Initialize() { ++_initializeCalls; }
    int InitializeCalls() const { return _initializeCalls; }

private:
    int _initializeCalls = 0;
};

}  // namespace trelvik
