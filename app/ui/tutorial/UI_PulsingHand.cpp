/*
 * Pulses its own object with an endless sequence kept in _pulse, so that a restart, a stop or
 * destruction can end it.
 */
#include "app/ui/tutorial/UI_PulsingHand.h"

#include "engine/tween/Tweens.h"

namespace trelvik {

void UI_PulsingHand::StartPulse() {
    StopPulse();
    _pulse = engine::Tweens::NewSequence(GetWorld());
    // At the defaults one loop goes 1, 1.15, 1 in one second.
    _pulse.Append(engine::Tweens::Scale(Object(), _pulseScale, _pulseDuration).SetEase(_pulseEase))
        .Append(engine::Tweens::Scale(Object(), 1.f, _pulseDuration).SetEase(_pulseEase))
        .SetLoops(-1)
        .SetLink(*this);
}

void UI_PulsingHand::StopPulse() {
    _pulse.Kill();
    _pulse = {};
    Object().Rect().localScale = {1, 1};
}

void UI_PulsingHand::OnDestroy() {
    _pulse.Kill();
    ComplexComponent::OnDestroy();
}

}  // namespace trelvik
