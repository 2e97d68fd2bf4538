#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"

namespace trelvik {

// The nudge to install a first game: while the user has no played game (and
// has not refused consent) it opens the install-game popup once in this
// object's life and waits until the popup has closed; once a game is played
// it logs that the first game is installed.
class InstallGameMessageController : public ComplexComponent, public IAwaitableMessage {
public:
    engine::Routine ShowMessage() override;

    bool PopupShown() const { return popupShown; }

private:
    bool popupShown = false;
};

}  // namespace trelvik
