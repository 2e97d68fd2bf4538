#include "app/trust/UI_ProfileConsentForm.h"

#include "app/trust/ConsentManagementSystem.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

void UI_ProfileConsentForm::Awake() {
    ComplexComponent::Awake();
    auto* consent = ConsentManagementSystem::Instance();
    if (consent) {
        _consent = engine::RefTo(consent);
        _initialized = consent->OnInitialized.SubscribeScoped([this] { Refresh(); });
        _changed = consent->OnConsentChanged.SubscribeScoped([this] { Refresh(); });
        _refreshed = consent->OnRefresh.SubscribeScoped([this] { Refresh(); });
    }
    Refresh();
}

void UI_ProfileConsentForm::OnDestroy() {
    _initialized.Reset();
    _changed.Reset();
    _refreshed.Reset();
    ComplexComponent::OnDestroy();
}

void UI_ProfileConsentForm::Refresh() {
    auto* consent = _consent.Get();
    Object().SetActive(consent && consent->RequiresCmpConsent());
}

}  // namespace trelvik
