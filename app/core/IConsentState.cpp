/*
 * Searches the current world anew on each call and caches no pointer.
 */
#include "app/core/IConsentState.h"

#include "engine/scene/World.h"

namespace trelvik {

IConsentState* IConsentState::Live() {
    auto* world = engine::World::Current();
    return world ? world->FindFirst<IConsentState>() : nullptr;
}

}  // namespace trelvik
