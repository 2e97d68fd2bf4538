#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace trelvik {

// Presses its target in and lets it back out on every click of the button on
// its object, while the button is interactable.
class UI_ClickScaleAnimationButton : public ComplexComponent, public engine::IPointerClickHandler {
public:
    // ---- designer data
    engine::Vector2 _defaultScale{1, 1};
    engine::Vector2 _pressScale{0.85f, 0.85f};
    float _scaleDuration = 0.1f;
    engine::Ref<engine::SceneObject> _target;

    void OnPointerClick(const engine::PointerEventData& data) override;
};

}  // namespace trelvik
