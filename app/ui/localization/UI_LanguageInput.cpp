/*
 * Fills the drop-down from the designer's language rows and keeps the flag in step with the
 * selection. Each choice carries its language as an integer id, which SelectedLanguage casts back.
 * SetDefaultValue rebuilds the choices and passes the stored language's choice through
 * SetSelectedElement, which also refreshes the flag.
 */
#include "app/ui/localization/UI_LanguageInput.h"

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

void UI_LanguageInput::SetDefaultValue() {
    // Starting from an empty list keeps repeated calls from duplicating rows, and translates the
    // labels afresh.
    _dropdownElements.clear();
    for (const auto& [language, labelKey] : _languages) {
        DropdownElement element;
        element.id = static_cast<int>(language);
        element.text = LocalizationSystem::Localize(labelKey, TextCase::AsIs);
        _dropdownElements.push_back(std::move(element));
    }
    auto* storage = StorageSystem::Instance();
    const int current = storage ? static_cast<int>(storage->storedCurrentLanguage.Value()) : -1;
    std::optional<DropdownElement> selected;
    for (auto& element : _dropdownElements) {
        if (element.id != current) continue;
        element.isSelected = true;
        // Copied after isSelected is set, so the copy carries the mark too. If a language has two
        // rows, only the first is selected.
        selected = element;
        break;
    }
    _value = selected ? selected->text : std::string();
    SetSelectedElement(std::move(selected));
}

void UI_LanguageInput::SetSelectedElement(std::optional<DropdownElement> element) {
    // RefreshFlag reads _selectedElement, so the base class has to receive the new choice first.
    UI_DropdownInputController::SetSelectedElement(std::move(element));
    RefreshFlag();
}

std::optional<SupportedLanguage> UI_LanguageInput::SelectedLanguage() const {
    if (!_selectedElement) return std::nullopt;
    return static_cast<SupportedLanguage>(_selectedElement->id);
}

void UI_LanguageInput::RefreshFlag() {
    auto* flag = _countryFlag.Get();
    if (!flag) return;
    const auto language = SelectedLanguage();
    // Without a selection the flag's object is switched off and its sprite is left as it was.
    flag->Object().SetActive(language.has_value());
    if (language && _localizationFlags) flag->sprite = _localizationFlags->FlagFor(*language);
}

}  // namespace trelvik
