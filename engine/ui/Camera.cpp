/*
 * Finds a world's main camera by taking the first active, enabled one.
 */
#include "engine/ui/Camera.h"

#include "engine/scene/World.h"

namespace engine {

Camera* Camera::Main(World& world) {
    for (Camera* camera : world.FindAll<Camera>())
        if (camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

}  // namespace engine
