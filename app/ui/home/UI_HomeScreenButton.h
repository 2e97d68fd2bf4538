#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Goes home from anywhere: closes every popup, then opens the UI system's
// home state as a back navigation.
class UI_HomeScreenButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
