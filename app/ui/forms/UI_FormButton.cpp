/*
 * Ties a button to the completeness of its form: activation subscribes to the form's change event,
 * each event refreshes the look, and a click submits only after validation. Deactivating or
 * destroying the button ends the subscription.
 */
#include "app/ui/forms/UI_FormButton.h"

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/Button.h"

namespace trelvik {

void UI_FormButton::SetUIBehaviour(UIBehaviour* behaviour) { _uiBehaviour = engine::RefTo(behaviour); }

void UI_FormButton::OnDestroy() {
    _onChanged.Reset();
    ButtonElement::OnDestroy();
}

void UI_FormButton::Activate() {
    if (auto* form = _formController.Get())
        _onChanged = form->OnAllFieldsHaveValuesChanged.SubscribeScoped([this] { Refresh(); });
    // The event comes only when completeness flips, so the present state has to be read once here.
    Refresh();
}

void UI_FormButton::Deactivate() { _onChanged.Reset(); }

void UI_FormButton::Refresh() {
    auto* form = _formController.Get();
    // A button with no form counts as incomplete and stays disabled.
    const bool complete = form && form->AllFieldsHaveValues();
    if (auto* button = Component()) button->interactable = complete;
    if (auto* image = _buttonImage.Get()) image->color = complete ? _normalColor : _disabledColor;
    if (complete) OnAllFieldsFilled();
}

void UI_FormButton::OnButtonClick() {
    auto* form = _formController.Get();
    if (form && form->Validate()) OnSubmit();
}

}  // namespace trelvik
