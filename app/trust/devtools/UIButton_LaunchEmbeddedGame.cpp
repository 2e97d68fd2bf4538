/*
 * Leaves the app for the game set in _app, on test devices only; elsewhere a tap does nothing.
 */
#include "app/trust/devtools/UIButton_LaunchEmbeddedGame.h"

#include "app/earning/embed/ReturnToTrelvikButton.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"

namespace trelvik {

void UIButton_LaunchEmbeddedGame::OnButtonClick() {
    if (!GamesManagerSystem::OnTestDevice()) return;
    EmbeddedGameLauncher::Launch(GetWorld(), _app);
}

}  // namespace trelvik
