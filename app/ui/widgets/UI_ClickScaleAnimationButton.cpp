/*
 * Plays a short press-and-release scale on the target at each click. With the default values it
 * goes to 0.85 and back to 1 in 0.2 seconds.
 */
#include "app/ui/widgets/UI_ClickScaleAnimationButton.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"

namespace trelvik {

void UI_ClickScaleAnimationButton::OnPointerClick(const engine::PointerEventData& /*data*/) {
    auto* button = Object().GetComponent<engine::Button>();
    engine::SceneObject* target = _target.Get();
    if (!button || !button->IsInteractable() || !target) return;
    auto& tweens = engine::TweenManager::Of(GetWorld());
    // Ends the tweens of an earlier click, which would otherwise write the same scale. SetId below
    // tags the new sequence with the target so that this call finds it.
    tweens.Kill(target);
    // The callbacks run after this method has returned, so they hold a checked reference.
    engine::Ref<engine::SceneObject> node = _target;
    auto scale = [node] { return node ? node->Rect().localScale : engine::Vector2{1, 1}; };
    auto setScale = [node](engine::Vector2 value) {
        if (node) node->Rect().localScale = value;
    };
    tweens.NewSequence()
        .Append(tweens.To(scale, setScale, _pressScale, _scaleDuration))
        .Append(tweens.To(scale, setScale, _defaultScale, _scaleDuration))
        .SetId(static_cast<const void*>(target))
        .SetLink(*target);
}

}  // namespace trelvik
