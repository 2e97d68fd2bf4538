#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The popups that offer coins for a rewarded ad. Only the start-up's entry
// is here yet; the advertising feature fills in the rest.
class CoinRewardPopupSystem : public Singleton<CoinRewardPopupSystem> {
public:
    virtual void Initialize() { ++_initializeCalls; }
    int InitializeCalls() const { return _initializeCalls; }

private:
    int _initializeCalls = 0;
};

}  // namespace trelvik
