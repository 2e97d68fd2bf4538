#pragma once

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

// The state of the view's screen as the given type, or null when the view
// sits on another kind of screen (or on none).
template <typename TState>
TState* ViewState(const IUIBehaviourComponent& view) {
    auto* behaviour = view.GetUIBehaviour();
    return behaviour ? dynamic_cast<TState*>(behaviour->ActiveState()) : nullptr;
}

}  // namespace trelvik
