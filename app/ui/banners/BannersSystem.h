#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The home screen's banners. Only the start-up's entry is here yet; the
// banners feature fills in the rest.
class BannersSystem : public Singleton<BannersSystem> {
public:
    // Run as a routine by the start-up once the payout list has arrived.
    virtual engine::Routine Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Whether the banner view is shown on the home screen; the home top bar
    // pins itself lower while it is. No banner is shown yet.
    virtual bool BannerIsVisible() const { return false; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
