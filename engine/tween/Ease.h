#pragma once

namespace engine {

// The easing functions of the tween library. OutQuad is the default.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    // The eased progress for a linear progress t in 0..1 (back eases leave 0..1
    // on the way, by the overshoot).
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

}  // namespace engine
