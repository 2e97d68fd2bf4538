/*
 * Shows or hides its object by one designer-chosen consent answer. Start subscribes to the consent
 * system and then refreshes once by hand; later changes come through the subscription, which lasts
 * while the object is hidden, so a hidden object can return.
 */
#include "app/trust/UI_ConsentDependent.h"

#include "app/trust/ConsentManagementSystem.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// Asks the consent system anew at each call and keeps no copy. An opt-out answer that is not known
// yet counts as no, and so does a value outside the enum.
bool UI_ConsentDependent::IsInState(ConsentState state) {
    auto* consent = ConsentManagementSystem::Instance();
    if (!consent) return false;
    switch (state) {
        case ConsentState::ConsentGiven:
            return consent->IsConsentGiven();
        case ConsentState::ConsentRefused:
            return consent->IsConsentRefused();
        case ConsentState::RequiresCmpConsent:
            return consent->RequiresCmpConsent();
        case ConsentState::IsAbleToOptOut:
            return consent->IsAbleToOptOut().value_or(false);
    }
    return false;
}

void UI_ConsentDependent::Start() {
    ComplexComponent::Start();
    if (auto* consent = ConsentManagementSystem::Instance())
        _consentState = consent->SubscribeToStateChanges([this] { Refresh(); });
    Refresh();
}

void UI_ConsentDependent::OnDestroy() {
    // The callback holds a plain `this`, so the subscription must end before the object goes.
    _consentState.Reset();
    ComplexComponent::OnDestroy();
}

void UI_ConsentDependent::Refresh() { Object().SetActive(IsInState(_shownWhen)); }

}  // namespace trelvik
