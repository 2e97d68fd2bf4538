#pragma once

#include <string>

#include "app/ui/localization/LocalizedText.h"

namespace trelvik {

// `_format` with the translation of the designer's key (in its text case) as
// {0}; condition overrides are not looked at.
class LocalizedText_Formatted : public LocalizedText {
public:
    // ---- designer data
    std::string _format = "{0}";

    void ApplyLocalization() override;
};

}  // namespace trelvik
