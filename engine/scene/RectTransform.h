#pragma once

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vector2&) const = default;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
};

// The rectangle of a scene object, laid out against its parent's rectangle:
// anchors and pivot in parent-relative fractions, position and size in
// canvas units (screen pixels).
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.f, 100.f};
    Vector2 localScale{1.f, 1.f};
    // Degrees of turn about the vertical axis (an arrow flipping over); drawn
    // only, it changes no rectangle.
    float localRotationY = 0;
    // Degrees of turn in the screen's plane (an arrow pointing down or to the
    // side); drawn only, like the turn above.
    float localRotationZ = 0;
};

}  // namespace engine
