#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Node.h"

namespace engine {

class World;

// A camera that draws the scenes. Cameras are the identity here: a world
// point is a screen pixel, so a camera changes nothing of what is drawn or
// hit; canvases keep the one they draw with (Canvas::WorldCamera).
class Camera : public Component {
public:
    // The first enabled camera on an active object of the loaded scenes, in
    // creation order; none when there is no such camera.
    static Camera* Main(World& world);
};

}  // namespace engine
