#pragma once

#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace trelvik {

// Where the coins of an animation source start.
struct CoinSource {
    // The source's own point when it is set, active and on screen; else the
    // active counter's source; else the zero vector.
    static engine::Vector3 OwnOrActiveCounter(const engine::Node* own);
};

}  // namespace trelvik
