/*
 * Hands the in-game message controller pointers into the world's shared states and descriptions,
 * copying nothing, so both must outlive its use of them; UICommander is given the same generic
 * screen and popup states.
 */
#include "app/scenes/AppInGameMessages.h"

#include "app/scenes/AppScreenDescriptions.h"
#include "app/scenes/AppUIStates.h"
#include "app/ui/InGameMessageController.h"

namespace trelvik {

void WireInGameMessageController(engine::World& world, InGameMessageController& messages) {
    auto& states = AppUIStates::Of(world);
    auto& descriptions = AppScreenDescriptions::Of(world);
    messages._genericScreenState = &states.genericScreen;
    messages._inGameMessageScreen = &descriptions.inGameMessage;
    messages._genericPopupState = &states.genericPopup;
    messages._notificationsPopupData = &descriptions.notificationsPopup;
}

}  // namespace trelvik
