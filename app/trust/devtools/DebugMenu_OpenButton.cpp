/*
 * Counts quick presses and shows the hidden content once enough have come in a row; on anything
 * but a test device a press is not counted.
 */
#include "app/trust/devtools/DebugMenu_OpenButton.h"

#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "engine/scene/World.h"

namespace trelvik {

void DebugMenu_OpenButton::OnButtonClick() {
    if (!GamesManagerSystem::OnTestDevice()) return;
    auto& routines = GetWorld().Routines();
    // Each press cancels the reset left by the one before, so presses at 0.0, 0.4 and 0.8 seconds
    // all count although the last comes more than half a second after the first.
    routines.Kill(_pendingReset);
    _pendingReset = {};
    if (++_currentClicks >= _ClicksToOpen) {
        _currentClicks = 0;
        if (_content) _content->SetActive(true);
        return;
    }
    _pendingReset = routines.Delay(kResetSeconds, [this] { _currentClicks = 0; }, this);
}

}  // namespace trelvik
