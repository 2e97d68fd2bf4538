/*
 * Consumes a task link and switches to the task screen. A link that arrives while the component is
 * enabled goes through CanRedirectNow and, if allowed, starts the same ShowMessage routine that a
 * message run uses. A refused link is not touched here, so ShowMessage can still find it later.
 */
#include "app/earning/tasks/TasksDeeplinkRedirectMessage.h"

#include <algorithm>

#include "app/core/IStartupState.h"
#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "app/earning/TasksSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/states/LinkArrivalRunner.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

void TasksDeeplinkRedirectMessage::OnEnable() {
    _linkArrived = LinkArrivalRunner::Subscribe(*this, [this](const std::string& url) { OnDeepLinkActivated(url); });
}

void TasksDeeplinkRedirectMessage::OnDisable() { _linkArrived.Reset(); }

bool TasksDeeplinkRedirectMessage::CanRedirectNow() const {
    auto* startup = IStartupState::Live();
    auto* consent = ConsentManagementSystem::Instance();
    // A missing start-up state or consent system refuses the redirect, while a missing commander
    // below does not block it.
    if (!startup || !startup->IsInitialized() || !consent || !consent->IsConsentGiven()) return false;
    if (auto* commander = UICommander::Instance(); commander && !commander->ShownScreen().empty()) return false;
    auto* ui = TR_UISystem::Instance();
    UIStateBase* active = ui ? ui->ActiveState() : nullptr;
    return std::find(_blockingStates.begin(), _blockingStates.end(), active) == _blockingStates.end();
}

void TasksDeeplinkRedirectMessage::OnDeepLinkActivated(const std::string& /*url*/) {
    // The link is read from the intent, which already holds it.
    if (CanRedirectNow()) StartRoutine(ShowMessage());
}

engine::Routine TasksDeeplinkRedirectMessage::ShowMessage() {
    // The provider is not used: an empty value counts as well.
    if (!AndroidDeeplinkUtility::ProcessDeepLink(REDIRECT_URL, "provider_id")) co_return;
    // Cleared before the first wait, so a run started during the waited frame does not act on the
    // same link again.
    AndroidDeeplinkUtility::ClearDeeplink();
    co_await engine::NextFrame();
    auto* tasks = TasksSystem::Instance();
    auto* ui = TR_UISystem::Instance();
    if (tasks && tasks->State && ui && ui->ActiveState() != tasks->State) tasks->State->Activate(false);
}

}  // namespace trelvik
