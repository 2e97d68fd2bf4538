#pragma once

#include "app/core/lifecycle/GenericEvent.h"
#include "engine/scene/World.h"

namespace trelvik {

// The app's shared event assets, one per run (world): the objects that raise
// them and those that follow them are wired to the same one.
struct AppEventAssets {
    explicit AppEventAssets(engine::World& /*world*/) {}
    static AppEventAssets& Of(engine::World& world) { return world.GetService<AppEventAssets>(); }

    // A cashout's final popup has closed (raised by the cashout process).
    SimpleEvent cashoutCompleted;
};

}  // namespace trelvik
