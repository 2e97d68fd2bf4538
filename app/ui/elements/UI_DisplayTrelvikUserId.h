#pragma once

#include "app/ui/localization/LocalizedText.h"

namespace trelvik {

// The translation of its key, in its text case, with the service's user id
// as {0} (nothing when there is no id yet).
class UI_DisplayTrelvikUserId : public LocalizedText {
public:
    void ApplyLocalization() override;
};

}  // namespace trelvik
