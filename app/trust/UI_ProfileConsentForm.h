#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/trust/ConsentManagementSystem.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// The profile screen's consent section: shown only while the user gets the
// consent kit's flow (RequiresCmpConsent), following the consent system from
// its creation on.
class UI_ProfileConsentForm : public ComplexComponent {
public:
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<ConsentManagementSystem> _consent;
    ConsentManagementSystem::StateSubscription _consentState;
};

}  // namespace trelvik
