#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class ConsentManagementSystem;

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
    engine::ScopedSubscription _initialized;
    engine::ScopedSubscription _changed;
    engine::ScopedSubscription _refreshed;
};

}  // namespace trelvik
