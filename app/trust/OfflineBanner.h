#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace trelvik {

// The banner of the offline home screen that invites the user to unlock the
// app by giving consent: a tap logs the funnel step "unlock_banner_tapped",
// then opens the consent platform's first layer when the platform is
// enabled, else the app's own consent screen.
class OfflineBanner : public ComplexComponent {
public:
    static constexpr const char* kFunnelStep = "unlock_banner_tapped";

    // ---- designer data
    engine::Ref<engine::Button> _button;

    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _click;
};

}  // namespace trelvik
