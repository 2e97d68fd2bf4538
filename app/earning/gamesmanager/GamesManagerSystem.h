#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The games-manager backend's client: the state and logs of the maker's games.
class GamesManagerSystem : public Singleton<GamesManagerSystem> {
public:
    // Stand-in: only notes that it was called (nothing is asked of the
    // games-manager backend yet).
    void Initialize() { _initializeCalled = true; }
    bool IsInitializeCalled() const { return _initializeCalled; }

private:
    bool _initializeCalled = false;
};

}  // namespace trelvik
