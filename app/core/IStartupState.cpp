/*
 * Looks the start-up up in the current world each time, without caching.
 */
#include "app/core/IStartupState.h"

#include "engine/scene/World.h"

namespace trelvik {

IStartupState* IStartupState::Live() {
    auto* world = engine::World::Current();
    return world ? world->FindFirst<IStartupState>() : nullptr;
}

}  // namespace trelvik
