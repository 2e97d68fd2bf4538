#pragma once

#include "app/earning/embed/EmbedSupportSettings.h"
#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// The debug menu's entry of an embedded game: leaves the app for the game.
class UIButton_LaunchEmbeddedGame : public ButtonElement {
public:
    // ---- designer data
    EmbeddedApp _app = EmbeddedApp::Plimsa;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
