#pragma once

#include "engine/ui/Geometry.h"

namespace engine {

class World;

// The device's screen of one world: its size and safe area in pixels, origin
// at the bottom left, y up. Canvas units are pixels, so a root canvas covers
// exactly this rectangle.
class Screen {
public:
    explicit Screen(World& world);
    static Screen& Of(World& world);

    float Width() const { return width_; }
    float Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    Vector2 Center() const { return {width_ / 2, height_ / 2}; }
    // The part of the screen not covered by notches and system bars.
    Rect SafeArea() const { return safeArea_; }

    // Resizes the screen; the safe area becomes the whole screen.
    void SetSize(float width, float height);
    void SetSafeArea(Rect area) { safeArea_ = area; }

    static constexpr float kDefaultWidth = 1080;
    static constexpr float kDefaultHeight = 1920;

private:
    float width_ = kDefaultWidth;
    float height_ = kDefaultHeight;
    Rect safeArea_{0, 0, kDefaultWidth, kDefaultHeight};
};

}  // namespace engine
