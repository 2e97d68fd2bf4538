#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The ad system. Only the flags that the backend client reads and the
// start-up's entry are here yet; the advertising feature fills in the rest.
class TR_AdsSystem : public Singleton<TR_AdsSystem> {
public:
    // A full-screen ad is on screen (or its milestone is not through yet): no
    // data refresh starts meanwhile.
    bool DisplayingAd = false;
    // Ads are off for this run: the status request then does not list the app
    // itself among the games.
    bool AdsDisabled = false;

    // Starts the ad features; called by the start-up once the user may enter.
    virtual void Initialize() { ++_initializeCalls; }
    int InitializeCalls() const { return _initializeCalls; }

private:
    int _initializeCalls = 0;
};

}  // namespace trelvik
