/*
 * Splits localizing into a translation step that stores the template and a formatting step that
 * can be repeated alone.
 */
#include "app/ui/localization/LocalizedText_Parameterized.h"

namespace trelvik {

void LocalizedText_Parameterized::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    _originalString = LocalizationSystem::Localize(ActiveLocalizationKey(), _textCase);
    UpdateText();
}

void LocalizedText_Parameterized::UpdateText() {
    // The key serves only to name the text in a logged format error; the template is the stored
    // translation.
    SetText(FormatOrTemplate(ActiveLocalizationKey(), _originalString, GetParameters()));
}

}  // namespace trelvik
