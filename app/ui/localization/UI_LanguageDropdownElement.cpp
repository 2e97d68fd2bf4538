/*
 * Adds the flag to a picker row by reading the row's id as a SupportedLanguage, the way
 * UI_LanguageInput fills it in.
 */
#include "app/ui/localization/UI_LanguageDropdownElement.h"

namespace trelvik {

void UI_LanguageDropdownElement::SetElement(const DropdownElement& element) {
    UI_DropdownElement::SetElement(element);
    if (auto* flag = _flagImage.Get(); flag && _localizationFlags)
        flag->sprite = _localizationFlags->FlagFor(static_cast<SupportedLanguage>(element.id));
}

}  // namespace trelvik
