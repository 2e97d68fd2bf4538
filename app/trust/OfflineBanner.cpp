/*
 * Turns a tap on the offline banner into a consent request.
 */
#include "app/trust/OfflineBanner.h"

#include "app/core/analytics/FunnelEvents.h"
#include "app/trust/ConsentManagementSystem.h"

namespace trelvik {

void OfflineBanner::Awake() {
    ComplexComponent::Awake();
    // Without a button the banner stays inert.
    if (auto* button = _button.Get()) _click = button->onClick.SubscribeScoped([this] { OnClick(); });
}

// The click handler captures this, so it is unsubscribed before the base class tears down.
void OfflineBanner::OnDestroy() {
    _click.Reset();
    ComplexComponent::OnDestroy();
}

void OfflineBanner::OnClick() {
    // Logged first, so the tap counts even when no consent system exists.
    FunnelEvents::TryLogFunnelEvent(kFunnelStep);
    auto* consent = ConsentManagementSystem::Instance();
    if (!consent) return;
    if (consent->IsCmpEnabled())
        consent->ShowFirstLayer();
    else
        consent->ShowFallbackConsentScreen();
}

}  // namespace trelvik
