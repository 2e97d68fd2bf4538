/*
 * Runs the install nudge as a routine that ends at once when a precondition fails and otherwise
 * holds its awaiter until the popup is over.
 */
#include "app/earning/games/InstallGameMessageController.h"

#include <memory>

#include "app/core/IConsentState.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/earning/games/PopupWait.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/UIGenericPopupState.h"

namespace trelvik {

engine::Routine InstallGameMessageController::ShowMessage() {
    if (popupShown) co_return;
    if (auto* consent = IConsentState::Live(); !consent || consent->IsConsentRefused()) co_return;
    auto* games = LocalGamesSystem::Instance();
    auto* commander = UICommander::Instance();
    if (!games || !commander) co_return;
    if (!games->PlayedGames().empty()) {
        FunnelEvents::TryLogFunnelEvent("first_game_installed");
        co_return;
    }
    // Set before the popup opens, so a second call during the wait returns immediately.
    popupShown = true;
    FunnelEvents::TryLogFunnelEvent("install_game_popup_displayed");
    // Shared with the close callback, so the flag stays valid even if the callback outlives this
    // routine.
    auto closed = std::make_shared<bool>(false);
    const auto over = PopupWait::ClosedOrGone(closed, commander->_genericPopupState);
    commander->ShowInstallGamePopup([closed] { *closed = true; });
    co_await engine::NextFrame();
    co_await engine::WaitUntil(over);
}

}  // namespace trelvik
