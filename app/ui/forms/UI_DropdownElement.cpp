/*
 * Holds a copy of one choice, shows its text and colour, and passes clicks to the parent
 * drop-down. The drop-down updates the isSelected flags before it raises its event, and each
 * subscribed element then fades to the colour its own flag calls for.
 */
#include "app/ui/forms/UI_DropdownElement.h"

#include "app/ui/forms/UI_DropdownInput.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

void UI_DropdownElement::Awake() {
    ButtonElement::Awake();
    _image = engine::RefTo(Object().GetComponent<engine::Image>());
    _dropdown = engine::RefTo(Object().GetComponentInParent<UI_DropdownInput>());
}

// Relies on Awake having found the drop-down; without one the element gets no selection changes.
void UI_DropdownElement::OnEnable() {
    if (auto* dropdown = _dropdown.Get())
        _onSelectedChanged = dropdown->OnSelectedElementChanged.SubscribeScoped([this] { OnSelectedElementChanged(); });
}

void UI_DropdownElement::OnDisable() { _onSelectedChanged.Reset(); }

void UI_DropdownElement::OnDestroy() {
    _onSelectedChanged.Reset();
    _colorAnimation.Kill();
    ButtonElement::OnDestroy();
}

void UI_DropdownElement::SetElement(const DropdownElement& element) {
    _element = element;
    if (auto* text = _text.Get()) text->SetText(_element.text);
    // A fade still running would overwrite the colour set below.
    _colorAnimation.Kill();
    if (auto* image = _image.Get()) image->color = ColorFor();
}

void UI_DropdownElement::OnSelectedElementChanged() {
    auto* image = _image.Get();
    if (!image) return;
    // Only one fade may drive the image's colour at a time.
    _colorAnimation.Kill();
    _colorAnimation = engine::Tweens::ColorTo(*image, ColorFor(), _transitionDuration);
}

void UI_DropdownElement::OnButtonClick() {
    if (auto* dropdown = _dropdown.Get()) dropdown->OnElementClicked(*this);
}

}  // namespace trelvik
