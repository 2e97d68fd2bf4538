/*
 * Reduces the form's inputs to one completeness flag: while the form is enabled, each input's
 * value change leads to a recount, and listeners hear of it only when the flag flips.
 */
#include "app/ui/forms/UI_FormController.h"

#include "engine/scene/SceneObject.h"

namespace trelvik {

std::vector<UI_InputController*> UI_FormController::Inputs() const {
    std::vector<UI_InputController*> inputs;
    // References that no longer resolve are left out, so callers get no null pointers.
    for (const auto& ref : _inputs)
        if (auto* input = ref.Get()) inputs.push_back(input);
    return inputs;
}

bool UI_FormController::Validate() {
    bool valid = true;
    for (auto* input : Inputs())
        if (!input->Validate()) valid = false;
    return valid;
}

void UI_FormController::Activate() {
    UIBehaviourComponent::Activate();
    Recompute();
}

void UI_FormController::OnEnable() {
    _subscriptions.clear();
    for (auto* input : Inputs()) _subscriptions.push_back(input->OnValueChanged.SubscribeScoped([this] { Recompute(); }));
    Recompute();
}

void UI_FormController::OnDisable() { _subscriptions.clear(); }

void UI_FormController::Recompute() {
    bool complete = true;
    for (auto* input : Inputs())
        if (input->Object().ActiveInHierarchy() && !input->HasValue()) complete = false;
    if (complete == _allFieldsHaveValues) return;
    // Stored before the event, since a listener such as UI_FormButton reads the flag back while
    // handling it.
    _allFieldsHaveValues = complete;
    OnAllFieldsHaveValuesChanged.Raise();
}

}  // namespace trelvik
