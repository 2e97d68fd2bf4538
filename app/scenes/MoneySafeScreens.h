#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the money safe: its screen (the keys bar, the
// mission rows, the countdown, the claimable count, the open button and the
// flying diamonds), its reward screen and its home-screen section.
struct MoneySafeScreens {
    // Both screens (the safe system's UI state is states.moneySafe).
    static void Build(engine::World& world, AppUIStates& states);
    // The home section in the scrolled home content, `top` below its top
    // edge (the offline banner's place), with the sorter that places it.
    static void HomeSection(engine::Node& scrolled, AppUIStates& states, float top);
};

}  // namespace trelvik
