/*
 * Searches the current world on each call, so no pointer is kept between calls.
 */
#include "app/core/INotificationsPermission.h"

#include "engine/scene/World.h"

namespace trelvik {

INotificationsPermission* INotificationsPermission::Live() {
    auto* world = engine::World::Current();
    return world ? world->FindFirst<INotificationsPermission>() : nullptr;
}

}  // namespace trelvik
