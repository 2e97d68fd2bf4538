/*
 * Translates the active key and shows it, leaving the text untouched until localization is ready.
 */
#include "app/ui/localization/LocalizedText.h"

namespace trelvik {

void LocalizedText::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    SetText(LocalizationSystem::Localize(ActiveLocalizationKey(), _textCase));
}

}  // namespace trelvik
