/*
 * Switches a text's colour with the toggle's state, saving the text's own colour before the first
 * Apply can overwrite it.
 */
#include "app/ui/widgets/UI_ToggleExtension.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace trelvik {

void UI_ToggleExtension::Awake() {
    ComplexComponent::Awake();
    if (auto* text = _targetText.Get()) _defaultColor = text->color;
    auto* toggle = Object().GetComponent<engine::Toggle>();
    if (!toggle) return;
    _onValueChanged = toggle->onValueChanged.SubscribeScoped([this](bool isOn) { Apply(isOn); });
    Apply(toggle->IsOn());
}

void UI_ToggleExtension::OnDestroy() {
    // The handler captures this, so the subscription ends before the base class tears the
    // component down.
    _onValueChanged.Reset();
    ComplexComponent::OnDestroy();
}

void UI_ToggleExtension::Apply(bool isOn) {
    if (auto* text = _targetText.Get()) text->color = isOn ? _targetOnColor : _defaultColor;
}

}  // namespace trelvik
