/*
 * Ties a label's translation to the component's enabled state: OnEnable hands ApplyLocalization to
 * the activation object and OnDisable ends that, while a new key applies directly.
 */
#include "app/ui/localization/SimpleLocalizedText.h"

namespace trelvik {

void SimpleLocalizedText::OnEnable() {
    ComplexComponent::OnEnable();
    _localization.Activate([this] { ApplyLocalization(); });
}

void SimpleLocalizedText::OnDisable() {
    ComplexComponent::OnDisable();
    _localization.Deactivate();
}

void SimpleLocalizedText::SetLocalizationKey(std::string key) {
    if (key == _localizationKey) return;
    _localizationKey = std::move(key);
    ApplyLocalization();
}

void SimpleLocalizedText::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    _localization.LocalizationApplied();
    // With no label assigned, the language still counts as applied and nothing is written.
    if (auto* label = _text.Get()) label->SetText(LocalizationSystem::Localize(_localizationKey, _textCase));
}

}  // namespace trelvik
