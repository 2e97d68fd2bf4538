/*
 * Connects an engine text field to the form field's view and controller. Focus events drive the
 * label and outline, typed text goes to the controller, and text set from code enters the field
 * silently.
 */
#include "app/ui/forms/UI_TextInput.h"

#include "engine/ui/EventSystem.h"

namespace trelvik {

void UI_TextInput::OnEnable() {
    UI_Input::OnEnable();
    auto* field = _inputField.Get();
    if (!field) return;
    field->contentType = _contentType;
    _onSelect = field->onSelect.SubscribeScoped([this](const std::string&) { OnFocusGained(); });
    _onDeselect = field->onDeselect.SubscribeScoped([this](const std::string&) { OnFocusLost(); });
    _onValueChanged = field->onValueChanged.SubscribeScoped([this](const std::string& text) { OnTextChanged(text); });
}

void UI_TextInput::OnDisable() {
    _onSelect.Reset();
    _onDeselect.Reset();
    _onValueChanged.Reset();
    UI_Input::OnDisable();
}

void UI_TextInput::SetValue(const std::string& text) {
    // A notification would send the text back through OnTextChanged, which writes to the
    // controller and clears a shown error.
    if (auto* field = _inputField.Get()) field->SetTextWithoutNotify(text);
}

void UI_TextInput::OnFocusGained() {
    auto* controller = _inputController.Get();
    if (controller && !controller->CanSelect()) return;
    // Focus raises the label even over an empty field, so _hasValue can be true without text until
    // the focus goes.
    if (!_hasValue) SetHasValue(true);
    SetIsSelected(true);
}

void UI_TextInput::OnFocusLost() {
    auto* field = _inputField.Get();
    if (field && field->Text().empty()) SetHasValue(false);
    // Comes after SetHasValue, because the colours depend on _hasValue: a field left empty gets
    // the empty ones.
    SetIsSelected(false);
    StartRoutine(ClearSelectionAfterNextFrame());
}

// A keyboard that hides the field's own input line closes only when nothing
// stays selected.
engine::Routine UI_TextInput::ClearSelectionAfterNextFrame() {
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    auto* field = _inputField.Get();
    // Looked up only after the waits, as the field may be gone by then.
    if (!field || !field->hidesMobileInput) co_return;
    auto* events = engine::EventSystem::Current(GetWorld());
    if (events && events->CurrentSelected()) events->SetSelected(nullptr);
}

void UI_TextInput::OnTextChanged(const std::string& text) {
    if (auto* controller = _inputController.Get()) controller->SetValue(text);
    // Covers text that arrives while the label is still down, such as a change without focus.
    if (!_hasValue && !text.empty()) SetHasValue(true);
    if (_hasError) ClearError();
}

void UI_TextInput::DescribeOnScreen(engine::ScreenLine& line) const {
    if (_hasError) line.details.push_back("!" + _errorMessage);
}

}  // namespace trelvik
