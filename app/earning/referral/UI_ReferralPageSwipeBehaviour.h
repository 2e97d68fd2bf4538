#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UI_ReferralPageToggleBehaviour;

// Turns a quick horizontal swipe of the first finger into the next tab
// (leftwards) or the previous one (rightwards). A movement slower than
// swipeCooldown only moves the reference point; one shorter than
// minSwipeDistance keeps it.
class UI_ReferralPageSwipeBehaviour : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<UI_ReferralPageToggleBehaviour> _toggleBehaviour;
    float minSwipeDistance = 50;
    double swipeCooldown = 0.3;

    // One frame's first touch at `time` (seconds).
    void OnTouch(const engine::TouchPoint& touch, double time);

    engine::Vector2 ReferencePosition() const { return _lastTouchPosition; }

protected:
    void Update() override;

private:
    void Remember(engine::Vector2 position, double time);

    engine::Vector2 _lastTouchPosition{};
    double _lastTouchTime = 0;
};

}  // namespace trelvik
