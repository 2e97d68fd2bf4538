#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"

namespace trelvik {

// Shakes its object's anchored position and puts it back where it was.
class UI_Shake : public UIBehaviourComponent {
public:
    // ---- designer data
    float _shakeDuration = 0.5f;
    engine::Vector2 _shakeStrength{20, 0};
    int _shakeVibrato = 10;
    float _shakeRandomness = 90;

    // A shake already running starts again from the position it started at.
    void Shake();
    bool IsShaking() const { return _shakeTween.IsActive(); }

    void Deactivate() override;

protected:
    void OnDisable() override;

private:
    void KillShake();

    engine::Vector2 _startAnchorPosition;
    engine::Tween _shakeTween;
};

}  // namespace trelvik
