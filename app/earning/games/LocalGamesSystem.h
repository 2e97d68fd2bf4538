#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The maker's games on this device. Only what the backend client calls is
// here yet; the games feature fills it in.
class LocalGamesSystem : public Singleton<LocalGamesSystem> {
public:
    // Stand-in: refreshes nothing; called after each parsed status answer.
    virtual void CheckAppsInstalled() {}
};

}  // namespace trelvik
