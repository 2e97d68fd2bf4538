#pragma once

#include <string>
#include <vector>

#include "app/ui/localization/KeyedLocalizedText.h"

namespace trelvik {

// The translation of its active key, formatted with the values a derived
// view supplies (GetParameters). The translation is kept, so UpdateText
// writes fresh values without translating again.
class LocalizedText_Parameterized : public KeyedLocalizedText {
public:
    void ApplyLocalization() override;
    // The values for {0}, {1}, ... in order.
    virtual std::vector<std::string> GetParameters() = 0;
    // Writes the last translation again with fresh values.
    void UpdateText();

protected:
    std::string _originalString;
};

}  // namespace trelvik
