/*
 * Shows the profile's consent section while the consent system reports the kit's flow. The system
 * is looked up once, in Awake, and kept as a reference; if there is none at that moment, the
 * section stays hidden, since Refresh does not look again.
 */
#include "app/trust/UI_ProfileConsentForm.h"

#include "app/trust/ConsentManagementSystem.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

void UI_ProfileConsentForm::Awake() {
    ComplexComponent::Awake();
    auto* consent = ConsentManagementSystem::Instance();
    if (consent) {
        _consent = engine::RefTo(consent);
        _consentState = consent->SubscribeToStateChanges([this] { Refresh(); });
    }
    Refresh();
}

void UI_ProfileConsentForm::OnDestroy() {
    _consentState.Reset();
    ComplexComponent::OnDestroy();
}

void UI_ProfileConsentForm::Refresh() {
    auto* consent = _consent.Get();
    Object().SetActive(consent && consent->RequiresCmpConsent());
}

}  // namespace trelvik
