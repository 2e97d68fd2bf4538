#pragma once

#include <optional>

#include "engine/events/Event.h"

namespace trelvik {

// What the systems below the start-up need to know of it, owned here so that
// they do not reach up to it (Initialization, in app/startup, implements it).
class IStartupState {
public:
    virtual ~IStartupState() = default;

    // The start-up has finished (offline), or the server phase has received
    // the payout list.
    virtual bool IsInitialized() const = 0;
    // Raised once, when IsInitialized becomes true.
    virtual engine::Event<>& AppInitialized() = 0;
    // Runs the server phase of the start-up anew, with its time-out (none:
    // the default one).
    virtual void InitializeServer(std::optional<int> timeoutSeconds) = 0;

    // The live start-up of the current world, or null (main thread only).
    static IStartupState* Live();
};

}  // namespace trelvik
