/*
 * Keeps the behaviour found by the inherited Awake as a Ref, not a raw pointer.
 */
#include "app/ui/behaviours/UIBehaviourComponent.h"

#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void UIBehaviourComponent::SetUIBehaviour(UIBehaviour* behaviour) {
    _uiBehaviour = engine::RefTo(behaviour);
}

}  // namespace trelvik
