/*
 * Writes text into the label and stops its text tweens on disable and on destruction.
 */
#include "app/ui/elements/TextElement.h"

#include "app/core/utils/TextAnimationExtensions.h"

namespace trelvik {

void TextElement::SetText(std::string value) {
    if (auto* label = Component()) label->SetText(std::move(value));
}

void TextElement::OnDisable() {
    ComponentGetter<engine::Text>::OnDisable();
    KillTextTweens();
}

void TextElement::OnDestroy() {
    ComponentGetter<engine::Text>::OnDestroy();
    KillTextTweens();
}

void TextElement::KillTextTweens() {
    // Peek does not look the component up again, so teardown touches only a label that is already
    // cached.
    if (auto* label = _component.Peek()) TextAnimationExtensions::KillTextTweens(*label);
}

}  // namespace trelvik
