/*
 * Turns an install deep link into the install popup for that game and holds the message until the
 * popup is over.
 */
#include "app/earning/games/UI_RedirectInstallGameMessageController.h"

#include <memory>

#include "app/backend/Server.h"
#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "app/earning/games/InstallPopupController.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/earning/games/PopupWait.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/PopupUtilities.h"
#include "app/ui/states/LinkArrivalRunner.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

void UI_RedirectInstallGameMessageController::OnEnable() { _linkArrived = LinkArrivalRunner::Subscribe(*this, *this); }

void UI_RedirectInstallGameMessageController::OnDisable() { _linkArrived.Reset(); }

engine::Routine UI_RedirectInstallGameMessageController::ShowMessage() {
    auto* server = Server::Instance();
    // Leaves before touching the link, so it is still there for a later attempt once the status is
    // in.
    if (!server || !server->GetUserStatusCompleted() || !server->ResponseCheckStatus()) co_return;
    const auto bundleId = AndroidDeeplinkUtility::ProcessDeepLink(AndroidDeeplinkUtility::kInstall, kBundleIdQuery);
    if (!bundleId) co_return;
    // Cleared before the catalogue lookup, so a link to an unknown game is used up too and does
    // not come back.
    AndroidDeeplinkUtility::ClearDeeplink();
    if (auto* ui = TR_UISystem::Instance(); ui && ui->HomeState() && ui->ActiveState() != ui->HomeState())
        ui->ChangeState(ui->HomeState(), false);
    const auto game = LocalGamesSystem::FindGame(*bundleId);
    auto* games = LocalGamesSystem::Instance();
    if (!game || !games) co_return;
    // Any installed version counts: the popup offers the store's update.
    const bool isUpdate = games->IsGameInstalled(*game);
    UIStateBase* popup = games->InstallGameState();
    // Shared with the close handler, which may still run after this routine has ended.
    auto closed = std::make_shared<bool>(false);
    InstallPopupController::SelectedGameItemData = *game;
    InstallPopupController::IsUpdate = isUpdate;
    const auto over = PopupWait::ClosedOrGone(closed, popup);
    PopupUtilities::ShowWithCallback(popup, [closed] { *closed = true; });
    // The popup may not be the active state until the next frame; checked sooner, the wait could
    // end at once.
    co_await engine::NextFrame();
    co_await engine::WaitUntil(over);
}

}  // namespace trelvik
