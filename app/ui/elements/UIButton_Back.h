#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Goes back one state (TR_UISystem::OnBack).
class UIButton_Back : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
