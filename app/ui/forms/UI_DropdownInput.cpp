/*
 * Joins taps, loss of selection and the controller's choices into an open flag, a list of
 * instantiated elements and one selected choice. RefreshView clears the selection, rebuilds the
 * elements and selects the one whose text equals the controller's value. A tap on a choice goes
 * through OnElementClicked to Select, which updates the controller, the flags and the field's text
 * and then closes the list. Open and Close animate the list's height and keep the field's value
 * state in step with the selection.
 */
#include "app/ui/forms/UI_DropdownInput.h"

#include <algorithm>

#include "app/ui/forms/UI_DropdownElement.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace trelvik {

void UI_DropdownInput::Awake() {
    UI_Input::Awake();
    _dropdownInputController = engine::RefTo(Object().GetComponent<UI_DropdownInputController>());
    if (auto* trigger = _eventTrigger.Get()) {
        _click = trigger->onPointerClick.Subscribe([this](const engine::PointerEventData&) { OnPointerClick(); });
        _deselect = trigger->onDeselect.Subscribe([this](const engine::SelectionEventData& data) { OnDeselect(data); });
    }
    // Starts hidden and at zero height, so the first Open grows the list from nothing.
    SetListShown(false);
    if (auto* list = _elementsParent.Get()) list->Rect().sizeDelta.y = 0;
}

void UI_DropdownInput::OnDestroy() {
    if (auto* trigger = _eventTrigger.Get()) {
        trigger->onPointerClick.Unsubscribe(_click);
        trigger->onDeselect.Unsubscribe(_deselect);
    }
    // The list tween's completion callback captures this, so the tween must not outlive the field.
    _listAnimation.Kill();
    _arrowAnimation.Kill();
    UI_Input::OnDestroy();
}

void UI_DropdownInput::OnPointerClick() {
    if (_isOpen)
        Close();
    else
        Open();
}

void UI_DropdownInput::OnDeselect(const engine::SelectionEventData& data) {
    if (!_isOpen) return;
    // A press on one of the choices moves the selection there; its click
    // selects and closes.
    auto* list = _elementsParent.Get();
    const engine::Node* pressed = data.pointer ? data.pointer->pressRaycast : nullptr;
    // A deselection without pointer data has no pressed node and therefore closes the list.
    if (list && pressed && (pressed == list || pressed->IsChildOf(list))) return;
    Close();
}

void UI_DropdownInput::RefreshView() {
    auto* controller = _dropdownInputController.Get();
    if (!controller) return;
    // Cleared before the rebuild, so a value that matches none of the choices leaves nothing
    // selected.
    controller->SetSelectedElement(std::nullopt);
    UI_Input::RefreshView();
    Rebuild();
    const std::string value = controller->Value();
    // If two choices share the text, the first one wins. Without a match Select is not called, and
    // the selection event is not raised.
    for (const auto& ref : _instantiatedElements) {
        auto* element = ref.Get();
        if (element && element->Element().text == value) {
            Select(element);
            return;
        }
    }
}

void UI_DropdownInput::Rebuild() {
    for (const auto& ref : _instantiatedElements) {
        if (auto* element = ref.Get()) {
            // Deactivated first, so the old choice is out of use even if its destruction takes
            // effect later.
            element->Object().SetActive(false);
            GetWorld().Destroy(&element->Object());
        }
    }
    _instantiatedElements.clear();
    auto* controller = _dropdownInputController.Get();
    auto* list = _elementsParent.Get();
    if (!controller || !list || !_elementTemplate) return;
    for (const auto& choice : controller->GetElements()) {
        engine::Node* node = engine::Instantiate(GetWorld(), _elementTemplate, list);
        auto* element = node ? node->GetComponentInChildren<UI_DropdownElement>(true) : nullptr;
        if (!element) continue;
        element->SetElement(choice);
        _instantiatedElements.push_back(engine::RefTo(element));
    }
}

void UI_DropdownInput::Select(UI_DropdownElement* element) {
    auto* controller = _dropdownInputController.Get();
    if (!controller) return;
    std::optional<DropdownElement> chosen;
    if (element) chosen = element->Element();
    // The controller gets a copy already marked as selected; the element's own flag is set in the
    // loop below.
    if (chosen) chosen->isSelected = true;
    controller->SetSelectedElement(chosen);
    // The flags must be right before the event is raised, because the elements choose their colour
    // from them. A null element matches none, so every flag becomes false.
    for (const auto& ref : _instantiatedElements)
        if (auto* each = ref.Get()) each->Element().isSelected = each == element;
    OnSelectedElementChanged.Raise();
    const std::string text = chosen ? chosen->text : std::string();
    UI_Input::SetValue(text);
    controller->SetValue(text);
    Close();
}

void UI_DropdownInput::OnElementClicked(UI_DropdownElement& element) {
    if (element.Element().interactable) {
        // The user fixed the field: its error goes.
        if (_hasError) ClearError();
        Select(&element);
        return;
    }
    // Copied because the handler may refresh the field, which destroys the element holding it. It
    // runs last, after the selection and text are cleared and the list is told to close.
    auto onClick = element.Element().onClick;
    Select(nullptr);
    if (onClick) onClick();
}

void UI_DropdownInput::SetListShown(bool shown) {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(shown);
    if (auto* raycaster = _graphicRaycaster.Get()) raycaster->SetEnabled(shown);
}

void UI_DropdownInput::Open() {
    if (_isOpen) return;
    _isOpen = true;
    auto* controller = _dropdownInputController.Get();
    // An empty field counts as having a value while it is open; Close takes this back if nothing
    // was chosen.
    if (controller && !controller->SelectedElement()) SetHasValue(true);
    SetIsSelected(true);
    // Selected, so that a tap elsewhere deselects it and closes the list.
    if (auto* events = engine::EventSystem::Current(GetWorld())) events->SetSelected(&Object());
    // Shown before it grows; Close hides it only after it has shrunk, so both movements can be
    // seen.
    SetListShown(true);
    auto* list = _elementsParent.Get();
    if (!list) return;
    _listAnimation.Kill();
    // The list grows to the height its layout asks for, or to 0 without a layout group.
    const float height = _verticalLayoutGroup.Get() ? _verticalLayoutGroup.Get()->PreferredHeight() : 0;
    _listAnimation = engine::Tweens::Height(*list, height, _openDuration);
    if (!_openAnimationCurve.Empty()) _listAnimation.SetEase(_openAnimationCurve);
}

void UI_DropdownInput::Close() {
    auto* list = _elementsParent.Get();
    // An already closed list is snapped shut, cutting short any closing animation, and the value
    // state stays as it is. RefreshView gets here through Select while the list is closed.
    if (!_isOpen) {
        _listAnimation.Kill();
        if (list) list->Rect().sizeDelta.y = 0;
        SetListShown(false);
        return;
    }
    _isOpen = false;
    auto* controller = _dropdownInputController.Get();
    // Without a chosen choice the field goes back to empty, undoing what Open set. With one, the
    // value state is set only if it is not set yet, which spares a needless icon fade.
    const bool selected = controller && controller->SelectedElement();
    if (!selected)
        SetHasValue(false);
    else if (!_hasValue)
        SetHasValue(true);
    SetIsSelected(false);
    if (!list) return;
    _listAnimation.Kill();
    _listAnimation = engine::Tweens::Height(*list, 0, _openDuration);
    if (!_closeAnimationCurve.Empty()) _listAnimation.SetEase(_closeAnimationCurve);
    // Hiding waits for the shrink to finish. Open kills this tween, so an unfinished shrink does
    // not go on under a reopened list.
    _listAnimation.OnComplete([this] { SetListShown(false); });
}

engine::Tween UI_DropdownInput::SetIsSelected(bool selected) {
    // The caller gets only the base animation; the arrow turns on its own tween, to 180 degrees
    // when selected and back to 0 when not.
    auto animation = UI_Input::SetIsSelected(selected);
    if (auto* arrow = _dropdownArrowIcon.Get()) {
        _arrowAnimation.Kill();
        _arrowAnimation = engine::Tweens::RotateY(arrow->Object(), selected ? 180.0f : 0.0f, _transitionDuration);
    }
    return animation;
}

engine::Color UI_DropdownInput::IconColor() const {
    // An error outranks the value state, so a filled field with an error still shows the error
    // colour.
    if (_hasError) return _errorColor;
    return _hasValue ? _inputNameTextNormalColor : _inputNameTextEmptyColor;
}

void UI_DropdownInput::UpdateColors() {
    UI_Input::UpdateColors();
    for (auto* icon : {_dropdownIconHolder.Get(), _dropdownArrowIcon.Get()})
        if (icon) icon->color = IconColor();
}

engine::Tween UI_DropdownInput::SetHasValue(bool hasValue) {
    auto animation = UI_Input::SetHasValue(hasValue);
    // Runs after the base call because IconColor depends on _hasValue.
    AnimateIcons();
    return animation;
}

void UI_DropdownInput::AnimateIcons() {
    // With an error the icon colours are left to UpdateColors, which sets them without a fade.
    if (_hasError) return;
    for (auto* icon : {_dropdownIconHolder.Get(), _dropdownArrowIcon.Get()})
        if (icon) engine::Tweens::ColorTo(*icon, IconColor(), _transitionDuration);
}

void UI_DropdownInput::DescribeOnScreen(engine::ScreenLine& line) const {
    // Looked up before the details are cleared, since this mark is the only one kept. An open,
    // uncovered field with the error "Required" ends up with "[open]" and "!Required".
    const bool covered = std::find(line.details.begin(), line.details.end(), "(covered)") != line.details.end();
    line.kind = "Dropdown";
    line.tappable = true;
    auto* text = _inputText.Get();
    line.value = text ? text->DisplayText() : std::string();
    line.hasValue = true;
    line.details.clear();
    if (covered) line.details.push_back("(covered)");
    if (_isOpen) line.details.push_back("[open]");
    if (_hasError) line.details.push_back("!" + _errorMessage);
    // The choices are listed while the list is open.
    line.hidesChildren = !_isOpen;
}

}  // namespace trelvik
