#include "app/earning/offerwall/TapjoyOfferwallSection.h"

#include "app/balance/UI_Balance.h"
#include "app/core/utils/RectTransformExtensions.h"

namespace trelvik {

void TapjoyOfferwallSection::Awake() {
    ComplexComponent::Awake();
    Instance = this;
}

void TapjoyOfferwallSection::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    ComplexComponent::OnDestroy();
}

bool TapjoyOfferwallSection::IsActivated() const {
    engine::Node* container = _container.Get();
    return container && container->ActiveInHierarchy();
}

engine::Vector3 TapjoyOfferwallSection::GetSourcePosition() const {
    if (engine::Node* source = _coinsAnimationTarget.Get();
        source && source->ActiveInHierarchy() && RectTransformExtensions::IsVisibleInsideScreen(*source))
        return RectTransformExtensions::WorldPosition(*source);
    if (UI_Balance* counter = UI_Balance::Active)
        if (engine::Node* from = counter->SourcePosition()) return RectTransformExtensions::WorldPosition(*from);
    return {};
}

}  // namespace trelvik
