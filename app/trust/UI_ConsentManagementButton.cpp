/*
 * Logs the tap to the funnel first, so it is recorded even when no consent system exists to show
 * the second layer.
 */
#include "app/trust/UI_ConsentManagementButton.h"

#include "app/core/analytics/FunnelEvents.h"
#include "app/trust/ConsentManagementSystem.h"

namespace trelvik {

void UI_ConsentManagementButton::OnButtonClick() {
    FunnelEvents::TryLogFunnelEvent("profile_consent_form_tapped");
    if (auto* consent = ConsentManagementSystem::Instance()) consent->ShowSecondLayer();
}

}  // namespace trelvik
