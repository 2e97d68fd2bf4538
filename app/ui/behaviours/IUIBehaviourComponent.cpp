/*
 * Ties a view to the nearest behaviour above it. Awake subscribes to that behaviour's open and
 * close events, and both reach the view through the Try wrappers, which keep its exceptions from
 * passing on to the code that raised the event.
 */
#include "app/ui/behaviours/IUIBehaviourComponent.h"

#include <exception>
#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

void IUIBehaviourComponent::Awake(ComplexComponent& owner) {
    UIBehaviour* behaviour = owner.Object().GetComponentInParent<UIBehaviour>();
    SetUIBehaviour(behaviour);
    if (!behaviour) return;
    _onOpen = behaviour->OnOpen.SubscribeScoped([this] { TryActivate(); });
    _onClose = behaviour->OnClose.SubscribeScoped([this] { TryDeactivate(); });
    // A view created under an open screen has missed OnOpen, so without this it would stay
    // inactive until the next opening.
    if (behaviour->IsOpen()) TryActivate();
}

void IUIBehaviourComponent::Destroy(ComplexComponent& /*owner*/) {
    // Both handlers capture this, so they must not outlive the view.
    _onOpen.Reset();
    _onClose.Reset();
}

void IUIBehaviourComponent::TryActivate() {
    try {
        Activate();
    } catch (...) {
        LogCaughtException(UILogger::Channel(), "a view failed to activate", std::current_exception());
    }
}

void IUIBehaviourComponent::TryDeactivate() {
    try {
        Deactivate();
    } catch (...) {
        LogCaughtException(UILogger::Channel(), "a view failed to deactivate", std::current_exception());
    }
}

}  // namespace trelvik
