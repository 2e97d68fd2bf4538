/*
 * Reports to analytics that a consent screen has opened, choosing the event name by the flow in
 * force at that moment.
 */
#include "app/trust/GDPRScreensEvents.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/trust/UI_TermsButtons.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void GDPRScreensEvents::OnEnable() {
    // The subscription captures this, so it lives only between enable and disable; OnDisable drops
    // it before the base class shuts down. Without a connected behaviour nothing is logged.
    ComplexComponent::OnEnable();
    if (auto* behaviour = _connectedBehaviour.Get())
        _opened = behaviour->OnOpen.SubscribeScoped([this] { LogShown(); });
}

void GDPRScreensEvents::OnDisable() {
    _opened.Reset();
    ComplexComponent::OnDisable();
}

void GDPRScreensEvents::LogShown() {
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!analytics) return;
    // With the prefix "terms", for example, the GDPR status becomes "terms_shown".
    if (TermsScreensInGdprMode())
        analytics->LogEvent(_gdprEventName, "status", _gdprEventStatusPrefix + "_shown");
    else
        analytics->LogEvent(_nonGDPREventName, "status", "shown");
}

}  // namespace trelvik
