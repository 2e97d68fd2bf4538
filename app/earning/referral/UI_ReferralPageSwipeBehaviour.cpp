/*
 * Measures the first touch from a remembered reference point and asks the toggle behaviour for a
 * neighbouring tab when the movement is long, quick and more sideways than upright.
 */
#include "app/earning/referral/UI_ReferralPageSwipeBehaviour.h"

#include <cmath>

#include "app/earning/referral/UI_ReferralPageToggleBehaviour.h"

namespace trelvik {

void UI_ReferralPageSwipeBehaviour::Update() {
    const auto& touch = GetWorld().GetInput().FirstTouch();
    if (touch) OnTouch(*touch, GetWorld().Time());
}

void UI_ReferralPageSwipeBehaviour::OnTouch(const engine::TouchPoint& touch, double time) {
    if (touch.phase == engine::TouchPhase::Began) {
        Remember(touch.position, time);
        return;
    }
    if (touch.phase != engine::TouchPhase::Moved) return;
    if (time - _lastTouchTime > swipeCooldown) {
        Remember(touch.position, time);
        return;
    }
    const float dx = touch.position.x - _lastTouchPosition.x;
    const float dy = touch.position.y - _lastTouchPosition.y;
    if (std::hypot(dx, dy) < minSwipeDistance) return;
    if (std::fabs(dx) > std::fabs(dy)) {
        // A finger going from x = 300 to 240 gives dx = -60, hence +1.
        if (auto* toggle = _toggleBehaviour.Get()) toggle->SetNextState(dx > 0 ? -1 : 1);
    }
    // The reference also moves after an upright movement, and a long quick drag can switch more
    // than one tab.
    Remember(touch.position, time);
}

void UI_ReferralPageSwipeBehaviour::Remember(engine::Vector2 position, double time) {
    _lastTouchPosition = position;
    _lastTouchTime = time;
}

}  // namespace trelvik
