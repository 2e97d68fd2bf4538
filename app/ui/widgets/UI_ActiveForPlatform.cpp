/*
 * Switches its object on or off from a condition, once at Start and again on each change. Start
 * initialises the condition before subscribing to it.
 */
#include "app/ui/widgets/UI_ActiveForPlatform.h"

#include "engine/scene/SceneObject.h"

namespace trelvik {

void UI_ActiveForPlatform::Start() {
    ComplexComponent::Start();
    if (_activeCondition) {
        _activeCondition->Init();
        _holdsCondition = true;
        _onChanged = _activeCondition->OnChanged.SubscribeScoped([this] { Evaluate(); });
    }
    Evaluate();
}

void UI_ActiveForPlatform::OnDestroy() {
    // Unsubscribes before the condition is destroyed. `_holdsCondition` pairs Destroy with an
    // earlier Init, so a component that never started leaves the condition alone.
    _onChanged.Reset();
    if (_holdsCondition && _activeCondition) _activeCondition->Destroy();
    _holdsCondition = false;
    ComplexComponent::OnDestroy();
}

void UI_ActiveForPlatform::Evaluate() {
    bool shown = true;
    if (_activeCondition)
        shown = _activeCondition->IsActive() ? _activeCondition->IsMet() == _expectedResult : _defaultActive;
    Object().SetActive(shown);
}

}  // namespace trelvik
