#pragma once

#include "app/ui/localization/KeyedLocalizedText.h"

namespace trelvik {

// Shows the translation of its active key in its text case, once the store
// and the string table are ready.
class LocalizedText : public KeyedLocalizedText {
public:
    void ApplyLocalization() override;
};

}  // namespace trelvik
