#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

class UIStateBase;

// Opens the state of this platform (on Android: the Android state); sounds
// as a tab switch.
class UIButton_OpenByPlatform : public ButtonElement {
public:
    // ---- designer data
    UIStateBase* _androidState = nullptr;
    UIStateBase* _iOSState = nullptr;
    bool _canOverrideIOSState = false;
    // Open it as back navigation.
    bool _onBack = false;

    std::string GetButtonSoundId() const override { return "tab_switch_sound"; }

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
