#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

class UIStateBase;
class UIStatePopup;

// Opens a state; sounds as a tab switch.
class UIButton_OpenState : public ButtonElement {
public:
    // ---- designer data
    UIStateBase* _uiState = nullptr;
    // Open it as back navigation.
    bool _onBack = false;

    std::string GetButtonSoundId() const override { return "tab_switch_sound"; }

protected:
    void OnButtonClick() override;
};

// Opens a popup.
class UIButton_OpenPopupState : public ButtonElement {
public:
    // ---- designer data
    UIStatePopup* _uiStatePopup = nullptr;
    bool _onBack = false;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
