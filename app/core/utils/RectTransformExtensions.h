#pragma once

#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace trelvik {

// Where UI rectangles stand on the device's screen.
struct RectTransformExtensions {
    // The node's world rectangle lies wholly inside the screen (edges included).
    static bool IsVisibleInsideScreen(const engine::Node& node);
    // The world point lies on the screen.
    static bool IsOnScreen(engine::World& world, engine::Vector3 point);
    // The node's pivot in world space, at depth 0.
    static engine::Vector3 WorldPosition(const engine::Node& node);
};

}  // namespace trelvik
