/*
 * Finds a world's screen service and keeps its size from going negative.
 */
#include "engine/ui/Screen.h"

#include "engine/scene/World.h"

namespace engine {

Screen::Screen(World& /*world*/) {}

Screen& Screen::Of(World& world) { return world.GetService<Screen>(); }

void Screen::SetSize(float width, float height) {
    // Negative and NaN sizes become 0.
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    safeArea_ = Bounds();
}

}  // namespace engine
