/*
 * Shows the consent text that matches the user's flow and refreshes it on balance updates while
 * active, since the flow can change after the text was first set.
 */
#include "app/trust/LocalizedTermsAndConditionsText.h"

#include "app/backend/Server.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/trust/ConsentManagementSystem.h"

namespace trelvik {

void LocalizedTermsAndConditionsText::Activate() {
    LocalizedTextBase::Activate();
    ApplyLocalization();
    if (auto* server = Server::Instance())
        _balanceUpdated = server->OnBalanceUpdate.SubscribeScoped([this] { ApplyLocalization(); });
}

void LocalizedTermsAndConditionsText::Deactivate() {
    LocalizedTextBase::Deactivate();
    _balanceUpdated.Reset();
}

void LocalizedTermsAndConditionsText::ApplyLocalization() {
    // Before localisation is ready the text is left as it is. A missing consent system counts as
    // the flow without GDPR.
    if (!LocalizationActivation::IsReady()) return;
    auto* consent = ConsentManagementSystem::Instance();
    const bool gdpr = consent && consent->RequiresCmpConsent();
    LocalizationApplied();
    SetText(LocalizationSystem::Localize(gdpr ? _gdprText : _noGdprText));
}

}  // namespace trelvik
