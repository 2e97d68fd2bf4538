/*
 * Queues a callback on the current world's routines, or runs it before returning when there is no
 * world.
 */
#include "kits/common/MainThreadDelivery.h"

#include "engine/scene/World.h"

namespace kits {

void DeliverOnMain(double delaySeconds, std::function<void()> callback) {
    if (!callback) return;
    if (auto* world = engine::World::Current()) {
        world->Routines().Delay(delaySeconds < 0 ? 0 : delaySeconds, std::move(callback));
        return;
    }
    callback();
}

}  // namespace kits
