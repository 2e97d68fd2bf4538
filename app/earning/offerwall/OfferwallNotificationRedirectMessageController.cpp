/*
 * Brings the home screen up when the app was opened through the offer-wall link; nothing changes
 * until the offer walls are in use and a status answer is there.
 */
#include "app/earning/offerwall/OfferwallNotificationRedirectMessageController.h"

#include "app/backend/Server.h"
#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

engine::Routine OfferwallNotificationRedirectMessageController::ShowMessage() {
    // The result is dropped, so the message ends at once whether or not a link was found.
    Redirect();
    co_return;
}

bool OfferwallNotificationRedirectMessageController::Redirect() {
    auto* offerwalls = OfferwallSystem::Instance();
    auto* server = Server::Instance();
    // These checks come before the link is read: returning here leaves it uncleared, so a later
    // call can still act on it.
    if (!offerwalls || !offerwalls->InUse() || !server || !server->GetUserStatusCompleted() ||
        !server->ResponseCheckStatus())
        return false;
    // The provider is not used: an empty value counts as well.
    if (!AndroidDeeplinkUtility::ProcessDeepLink(REDIRECT_URL, "provider_id")) return false;
    AndroidDeeplinkUtility::ClearDeeplink();
    // No state change is made when the home state is already active.
    if (auto* ui = TR_UISystem::Instance(); ui && ui->HomeState() && ui->ActiveState() != ui->HomeState())
        ui->ChangeState(ui->HomeState(), false);
    return true;
}

}  // namespace trelvik
