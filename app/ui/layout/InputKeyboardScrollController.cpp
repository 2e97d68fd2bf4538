/*
 * Turns an input's select and deselect events into one event that carries the input and a flag.
 * Selection stands for the keyboard, whose real state is not queried.
 */
#include "app/ui/layout/InputKeyboardScrollController.h"

#include <string>

#include "app/core/lifecycle/ActionExtensions.h"

namespace trelvik {

InputKeyboardScrollController::InputKeyboardScrollController(engine::InputField* inputField)
    : _inputField(engine::RefTo(inputField)) {}

void InputKeyboardScrollController::Enable() {
    engine::InputField* input = _inputField.Get();
    if (!input) return;
    // Both handlers capture this, so the object must stay alive and at the same address while it
    // is enabled.
    _onSelect = input->onSelect.SubscribeScoped([this](const std::string&) { OnSelect(); });
    _onDeselect = input->onDeselect.SubscribeScoped([this](const std::string&) { OnDeselect(); });
}

void InputKeyboardScrollController::Disable() {
    _onSelect.Reset();
    _onDeselect.Reset();
}

void InputKeyboardScrollController::OnSelect() {
    ActionExtensions::Fire(OnKeyboardStatusChanged, _inputField.Get(), true);
}

void InputKeyboardScrollController::OnDeselect() {
    ActionExtensions::Fire(OnKeyboardStatusChanged, _inputField.Get(), false);
}

}  // namespace trelvik
