#pragma once

#include "engine/ui/Node.h"

namespace trelvik {

// Sizes of UI rectangles.
struct RectTransformExtensions2 {
    // The height of the node's rectangle in its own space (its scale left out).
    static float GetHeight(const engine::Node& node);
};

}  // namespace trelvik
