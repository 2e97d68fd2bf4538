/*
 * Draws a form field from three flags: has a value, is selected, has an error. A refresh loads the
 * controller's default and sets everything at once, while later changes of value or selection are
 * tweened. The two tweens are kept apart, so one can restart without stopping the other. Where
 * colours are chosen, an error outranks the selection, and the selection outranks the value.
 */
#include "app/ui/forms/UI_Input.h"

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

void UI_Input::Awake() {
    ComplexComponent::Awake();
    _inputController = engine::RefTo(Object().GetComponent<UI_InputController>());
}

void UI_Input::OnEnable() {
    if (auto* controller = _inputController.Get())
        _onError = controller->OnError.SubscribeScoped([this](const std::string& error) { UpdateError(error); });
}

void UI_Input::OnDisable() { _onError.Reset(); }

void UI_Input::OnDestroy() {
    _onError.Reset();
    KillAnimations();
    UIBehaviourComponent::OnDestroy();
}

void UI_Input::Activate() {
    UIBehaviourComponent::Activate();
    UpdateView();
}

void UI_Input::UpdateView() {
    auto* behaviour = GetUIBehaviour();
    if (behaviour && behaviour->IsBack()) return;
    RefreshView();
}

void UI_Input::RefreshView() {
    auto* controller = _inputController.Get();
    if (!controller) return;
    // The default goes in first, because HasValue and Value below read it.
    controller->SetDefaultValue();
    // A tween left running would go on moving the label after it has been placed below.
    KillAnimations();
    ClearError();
    _isSelected = false;
    _hasValue = controller->HasValue();
    SetValue(controller->Value());
    UpdateColors();
    if (auto* label = _textLayout.Get()) {
        label->Object().Rect().anchoredPosition = GetTextPosition();
        label->Object().Rect().localScale = {LabelScale(), LabelScale()};
        label->SetAlpha(_hasValue ? 1.0f : 0.0f);
    }
    // Raised last, so that listeners such as the form's recount find the default in place and this
    // view up to date.
    controller->RaiseValueChanged();
}

void UI_Input::KillAnimations() {
    _valueAnimation.Kill();
    _selectionAnimation.Kill();
}

engine::Vector2 UI_Input::GetTextPosition() const {
    auto* label = _textLayout.Get();
    const float x = label ? label->Object().Rect().anchoredPosition.x : 0;
    auto* parent = _textLayoutParent.Get();
    const float height = parent ? engine::RectUtility::LocalRect(*parent).height : 0;
    // In a parent 60 high the label rests at y 30 with a value and at 0 without one.
    return {x, _hasValue ? height / 2 : 0};
}

engine::Tween UI_Input::SetHasValue(bool hasValue) {
    // Set before the tween is built, since GetTextPosition and LabelScale take their end values
    // from it. It is also kept when there is no label to animate.
    _hasValue = hasValue;
    _valueAnimation.Kill();
    auto* label = _textLayout.Get();
    if (!label) return {};
    auto& node = label->Object();
    _valueAnimation = engine::Tweens::NewSequence(GetWorld());
    // Position, scale and fade run side by side over the same duration.
    _valueAnimation.Append(engine::Tweens::AnchorPos(node, GetTextPosition(), _transitionDuration))
        .Join(engine::Tweens::Scale(node, LabelScale(), _transitionDuration))
        .Join(engine::Tweens::Fade(*label, hasValue ? 1.0f : 0.0f, _transitionDuration));
    return _valueAnimation;
}

engine::Tween UI_Input::SetIsSelected(bool selected) {
    _isSelected = selected;
    _selectionAnimation.Kill();
    _selectionAnimation = engine::Tweens::NewSequence(GetWorld());
    // While an error shows, the sequence stays empty and the error colours remain. The selection
    // is recorded above all the same, so ClearError can later repaint with the right colours.
    if (!_hasError) {
        const auto outline = selected ? _selectedColor : _hasValue ? _outlineNormalColor : _outlineEmptyColor;
        const auto name = selected ? _selectedColor : _hasValue ? _inputNameTextNormalColor : _inputNameTextEmptyColor;
        if (auto* image = _outlineImage.Get()) _selectionAnimation.Join(engine::Tweens::ColorTo(*image, outline, _transitionDuration));
        if (auto* text = _inputNameText.Get()) _selectionAnimation.Join(engine::Tweens::ColorTo(*text, name, _transitionDuration));
    }
    return _selectionAnimation;
}

void UI_Input::UpdateColors() {
    // Finishes a running colour tween first; otherwise it would write over the colours set below.
    _selectionAnimation.Complete();
    const auto outline = _hasError     ? _errorColor
                         : _isSelected ? _selectedColor
                         : _hasValue   ? _outlineNormalColor
                                       : _outlineEmptyColor;
    const auto name = _hasError     ? _errorColor
                      : _isSelected ? _selectedColor
                      : _hasValue   ? _inputNameTextNormalColor
                                    : _inputNameTextEmptyColor;
    if (auto* image = _outlineImage.Get()) image->color = outline;
    if (auto* text = _inputNameText.Get()) text->color = name;
    if (auto* text = _inputText.Get()) text->color = _hasError ? _errorColor : _inputTextNormalColor;
}

void UI_Input::SetValue(const std::string& text) {
    if (auto* value = _inputText.Get()) value->SetText(text);
}

void UI_Input::UpdateError(const std::string& error) {
    // A shown error stays until it is cleared.
    if (_hasError) return;
    _hasError = true;
    _errorMessage = error;
    if (auto* text = _errorText.Get()) text->SetText(error);
    UpdateColors();
}

void UI_Input::ClearError() {
    const bool had = _hasError;
    _hasError = false;
    _errorMessage.clear();
    if (auto* text = _errorText.Get()) text->SetText("");
    // The flag is already down here, so the repaint falls back to the selection or value colours.
    // With no error before, there is nothing to repaint.
    if (had) UpdateColors();
}

}  // namespace trelvik
