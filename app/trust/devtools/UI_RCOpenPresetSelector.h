#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// The button that opens the preset selector; shown on test devices only.
class UI_RCOpenPresetSelector : public ButtonElement {
protected:
    void OnEnable() override;
    void OnButtonClick() override;
};

}  // namespace trelvik
