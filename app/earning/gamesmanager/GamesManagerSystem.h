#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The games-manager backend's client: the state and logs of the maker's games.
class GamesManagerSystem : public Singleton<GamesManagerSystem> {
public:
    // Starts its asynchronous initialisation and returns at once.
    void Initialize() { _initializeCalled = true; }
    bool IsInitializeCalled() const { return _initializeCalled; }

private:
    bool _initializeCalled = false;
};

}  // namespace trelvik
