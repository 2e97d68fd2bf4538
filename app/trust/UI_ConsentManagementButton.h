#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// The profile screen's button that opens the consent kit's detailed layer
// (the terms screen when the kit is not ready).
class UI_ConsentManagementButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
