#pragma once

#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the home screen's rewarded-ad section: its coins,
// its watch button with the active, inactive and loading looks, and the
// countdown to the next video.
struct AdSection {
    // Builds the section in the scrolled home content, `top` below its top.
    static void Build(engine::Node& scrolled, float top);
};

}  // namespace trelvik
