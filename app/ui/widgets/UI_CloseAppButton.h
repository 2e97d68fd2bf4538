#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Quits the app.
class UI_CloseAppButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
