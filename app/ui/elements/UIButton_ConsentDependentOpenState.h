#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

class UIStateBase;
class UIStatePopup;

// Opens a state when the user has given consent; otherwise asks for it
// again (the consent system's confirmation dialog) and opens nothing.
class UIButton_ConsentDependentOpenState : public ButtonElement {
public:
    // ---- designer data (any state, despite the name)
    UIStateBase* _uiStatePopup = nullptr;
    bool _onBack = false;

protected:
    void OnButtonClick() override;
};

// The same for a popup.
class UIButton_ConsentDependentOpenPopupState : public ButtonElement {
public:
    // ---- designer data
    UIStatePopup* _uiStatePopup = nullptr;
    bool _onBack = false;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
