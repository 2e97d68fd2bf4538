/*
 * Chooses an icon from an ordered list of conditions and puts it on the image as an override
 * sprite. Start subscribes UpdateIcon to the conditions, then calls it once for the first icon.
 */
#include "app/ui/widgets/UI_ConditionDependentIcon.h"

#include "engine/scene/SceneObject.h"

namespace trelvik {

void UI_ConditionDependentIcon::Start() {
    ComplexComponent::Start();
    _subscriptions.Subscribe(_iconPairs, [this] { UpdateIcon(); }, "ConditionSpritePair", Object().Name());
    UpdateIcon();
}

void UI_ConditionDependentIcon::OnDestroy() {
    _subscriptions.Unsubscribe();
    ComplexComponent::OnDestroy();
}

void UI_ConditionDependentIcon::UpdateIcon() {
    _activeIcon = _defaultIcon;
    // Order is priority: if two pairs match, the earlier one wins. Pairs without a condition, or
    // with an inactive one, are skipped.
    for (const auto& pair : _iconPairs) {
        if (pair.Condition && pair.Condition->IsActive() && pair.Condition->IsMet() == pair.ExpectedResult) {
            _activeIcon = pair.Sprite;
            break;
        }
    }
    if (auto* image = _image.Get()) image->overrideSprite = _activeIcon;
}

}  // namespace trelvik
