#pragma once

#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/localization/LocalizationFlags.h"

namespace trelvik {

// A choice of the language picker: its label and the language's flag.
class UI_LanguageDropdownElement : public UI_DropdownElement {
public:
    // ---- designer data
    const LocalizationFlags* _localizationFlags = nullptr;
    engine::Ref<engine::Image> _flagImage;

    void SetElement(const DropdownElement& element) override;
};

}  // namespace trelvik
