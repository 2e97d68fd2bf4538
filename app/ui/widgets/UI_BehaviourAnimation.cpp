/*
 * Starts and stops the animation found on the same object as the behaviour is activated and
 * deactivated. The search covers this component too, so a subclass that also implements
 * IAnimatable can drive itself.
 */
#include "app/ui/widgets/UI_BehaviourAnimation.h"

#include "app/ui/widgets/IAnimatable.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

IAnimatable* UI_BehaviourAnimation::Animatable() const {
    // The first match in component order wins; destroyed components still in the list are passed
    // over.
    for (const auto& component : Object().Components())
        if (auto* animatable = dynamic_cast<IAnimatable*>(component.get()); animatable && !component->IsDestroyed())
            return animatable;
    return nullptr;
}

void UI_BehaviourAnimation::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* animatable = Animatable()) animatable->StartAnimation();
}

void UI_BehaviourAnimation::Deactivate() {
    UIBehaviourComponent::Deactivate();
    if (auto* animatable = Animatable()) animatable->StopAnimation();
}

}  // namespace trelvik
