#pragma once

#include "engine/tween/Ease.h"

namespace trelvik {

// How a balance count-up runs: its duration and ease.
struct BalanceAnimationConfig {
    static constexpr float DefaultTweenDuration = 60.0f;
    static constexpr engine::Ease DefaultTweenEase = engine::Ease::Linear;
    // The count-up of coins that appear without a flight.
    static constexpr float NoParticlesTweenDuration = 0.5f;

    float TweenDuration = DefaultTweenDuration;
    engine::Ease TweenEase = DefaultTweenEase;

    static BalanceAnimationConfig Default() { return {DefaultTweenDuration, DefaultTweenEase}; }
};

}  // namespace trelvik
