#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace trelvik {

// The hand that points at a spot: it grows to the pulse scale and back, over
// and over, while it pulses.
class UI_PulsingHand : public ComplexComponent {
public:
    // ---- designer data
    float _pulseScale = 1.15f;
    float _pulseDuration = 0.5f;
    engine::Ease _pulseEase = engine::Ease::InOutSine;

    // Starts the pulse afresh from scale 1.
    void StartPulse();
    // Ends the pulse and puts the scale back to 1.
    void StopPulse();
    bool IsPulsing() const { return _pulse.IsActive(); }

protected:
    void OnDestroy() override;

private:
    engine::Sequence _pulse;
};

}  // namespace trelvik
