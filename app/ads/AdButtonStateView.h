#pragma once

#include "app/ads/specialoffer/AdOfferSubscription.h"
#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/widgets/CirclesLoadingAnimation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// The rewarded-ad button's look: active while the ad special offer is
// Active or NotReady, inactive otherwise, and loading while a tap waits for
// an ad. Every part may be missing.
class AdButtonStateView : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Image> _buttonImage;
    engine::Ref<engine::SceneObject> _loadingContainer;
    engine::Ref<CirclesLoadingAnimation> _loadingAnimation;
    engine::Ref<engine::SceneObject> _activeState;
    engine::Ref<engine::SceneObject> _loadingState;
    engine::Ref<engine::SceneObject> _inactiveState;

    engine::Image* ButtonImage() const { return _buttonImage.Get(); }

    void SetLoadingState(bool loading);
    void SetActiveState(bool active);
    // True exactly when the offer exists and is Active or NotReady.
    static bool OfferIsActive();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions);

    AdOfferSubscription _offer{[this](auto& offer, auto& subscriptions) { Connect(offer, subscriptions); }};
};

}  // namespace trelvik
