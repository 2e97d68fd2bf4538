#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The maker's games on this device. Only what the backend client calls is
// here yet; the games feature fills it in.
class LocalGamesSystem : public Singleton<LocalGamesSystem> {
public:
    // Refreshes which of the maker's apps are installed; called after each
    // parsed status answer.
    virtual void CheckAppsInstalled() {}
};

}  // namespace trelvik
