#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/utils/SupportedLanguage.h"
#include "app/ui/forms/UI_DropdownInputController.h"
#include "app/ui/localization/LocalizationFlags.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// The drop-down field of the languages the user may choose: one choice per
// row of `_languages` (its label key translated), the current language
// selected by default, and the selected language's flag beside the field.
class UI_LanguageInput : public UI_DropdownInputController {
public:
    // ---- designer data
    const LocalizationFlags* _localizationFlags = nullptr;
    engine::Ref<engine::Image> _countryFlag;
    // The language of each row and the key of its label, in row order.
    std::vector<std::pair<SupportedLanguage, std::string>> _languages;

    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override { _value = std::move(value); }
    void SetDefaultValue() override;
    std::vector<DropdownElement> GetElements() const override { return _dropdownElements; }
    void SetSelectedElement(std::optional<DropdownElement> element) override;

    // The language of the selected choice; none without a selection.
    std::optional<SupportedLanguage> SelectedLanguage() const;

private:
    void RefreshFlag();

    std::vector<DropdownElement> _dropdownElements;
    std::string _value;
};

}  // namespace trelvik
