/*
 * Ties a button to the back key: it joins and leaves the BackButtonSystem's list along with its
 * screen, tells whether it can be pressed and fires the click. CanBePressed looks at the button's
 * state on the screen, while Press asks ConditionSatisfied, so a button that passes the first test
 * can still decline in the second.
 */
#include "app/ui/backbutton/BackButtonObject.h"

#include "app/ui/backbutton/BackButtonSystem.h"
#include "engine/ui/EventSystem.h"

namespace trelvik {

void BackButtonObject::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* system = BackButtonSystem::Instance()) system->Subscribe(this);
}

void BackButtonObject::Deactivate() {
    UIBehaviourComponent::Deactivate();
    if (auto* system = BackButtonSystem::Instance()) system->Unsubscribe(this);
}

void BackButtonObject::OnDestroy() {
    UIBehaviourComponent::OnDestroy();
    // Covers an object destroyed without a Deactivate; after one, there is simply no entry left to
    // remove.
    if (auto* system = BackButtonSystem::Instance()) system->Unsubscribe(this);
}

engine::Button* BackButtonObject::ButtonComponent() {
    // While the ref is empty, each call searches again, so a button added later is still found.
    if (!_button) _button = engine::RefTo(Object().GetComponentInChildren<engine::Button>());
    return _button.Get();
}

bool BackButtonObject::CanBePressed() {
    if (!Object().ActiveInHierarchy()) return false;
    auto* button = ButtonComponent();
    if (!button || !button->Enabled() || !button->IsInteractable()) return false;
    if (!engine::EventSystem::Current(GetWorld())) return false;
    return IsClickReachable();
}

bool BackButtonObject::IsClickReachable() {
    auto* events = engine::EventSystem::Current(GetWorld());
    auto* button = ButtonComponent();
    // The first hit at the button's centre decides: the button itself or
    // something inside it; anything else lies over it.
    return events && button && events->IsReachable(button->Object());
}

void BackButtonObject::Press() {
    if (!ConditionSatisfied()) return;
    if (auto* button = ButtonComponent()) button->Invoke();
}

}  // namespace trelvik
