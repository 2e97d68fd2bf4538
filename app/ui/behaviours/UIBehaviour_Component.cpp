/*
 * Stores what the inherited Awake found, which is null without a behaviour above.
 */
#include "app/ui/behaviours/UIBehaviour_Component.h"

#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void UIBehaviour_Component::SetUIBehaviour(UIBehaviour* behaviour) {
    _behaviour = engine::RefTo(behaviour);
}

}  // namespace trelvik
