/*
 * Turns a matching deep link into an activation of the safe's screen. ShowMessage tests readiness
 * before it looks at the link, so a run that comes too early does not use the link up. Link
 * arrivals are watched from OnEnable to OnDisable.
 */
#include "app/earning/moneysafe/MoneySafeRedirectMessage.h"

#include "app/core/IStartupState.h"
#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/LinkArrivalRunner.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

void MoneySafeRedirectMessage::OnEnable() { _linkArrived = LinkArrivalRunner::Subscribe(*this, *this); }

void MoneySafeRedirectMessage::OnDisable() { _linkArrived.Reset(); }

engine::Routine MoneySafeRedirectMessage::ShowMessage() {
    auto* startup = IStartupState::Live();
    auto* safe = MoneySafeSystem::Instance();
    if (!startup || !startup->IsInitialized() || !safe || !safe->Enabled()) co_return;
    // The provider is not used: an empty value counts as well.
    if (!AndroidDeeplinkUtility::ProcessDeepLink(REDIRECT_URL, "provider_id")) co_return;
    AndroidDeeplinkUtility::ClearDeeplink();
    co_await engine::NextFrame();
    // Looked up again because the system may have been replaced during the frame's wait, leaving
    // the earlier pointer stale.
    safe = MoneySafeSystem::Instance();
    auto* ui = TR_UISystem::Instance();
    if (safe && safe->UIState && ui && ui->ActiveState() != safe->UIState) safe->UIState->Activate(false);
}

}  // namespace trelvik
