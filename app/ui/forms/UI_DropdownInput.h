#pragma once

#include <optional>
#include <vector>

#include "app/ui/forms/UI_DropdownInputController.h"
#include "app/ui/forms/UI_Input.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScreenText.h"

namespace trelvik {

class UI_DropdownElement;

// A form field that picks one of its controller's choices from a list that
// opens below it: a tap on the field opens or closes the list, a tap on a
// choice selects it, and losing the selection closes the list (unless the
// tap began on one of its choices). The list is drawn and hit-tested only
// while open. On the screen text: `Dropdown #k "value" [open]`, the choices
// listed below it while open.
class UI_DropdownInput : public UI_Input, public engine::IScreenDescribable {
public:
    // ---- designer data
    // One choice: a node with a UI_DropdownElement (and its button).
    engine::Template _elementTemplate;
    engine::Ref<engine::Node> _elementsParent;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<engine::VerticalLayoutGroup> _verticalLayoutGroup;
    engine::Ref<engine::Image> _dropdownIconHolder;
    engine::Ref<engine::Image> _dropdownArrowIcon;
    engine::Ref<engine::EventTrigger> _eventTrigger;
    float _openDuration = 0.25f;
    engine::AnimationCurve _openAnimationCurve;
    engine::AnimationCurve _closeAnimationCurve;

    // The selected choice changed (the elements follow it).
    engine::Event<> OnSelectedElementChanged;

    bool IsOpen() const { return _isOpen; }
    UI_DropdownInputController* DropdownController() const { return _dropdownInputController.Get(); }
    const std::vector<engine::Ref<UI_DropdownElement>>& Elements() const { return _instantiatedElements; }

    void RefreshView() override;
    void UpdateColors() override;
    engine::Tween SetHasValue(bool hasValue) override;
    engine::Tween SetIsSelected(bool selected) override;

    // Selects the element (none: clears the selection) and closes the list.
    void Select(UI_DropdownElement* element);
    void Open();
    void Close();
    // A tap on one of the choices.
    void OnElementClicked(UI_DropdownElement& element);

    void DescribeOnScreen(engine::ScreenLine& line) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPointerClick();
    void OnDeselect(const engine::SelectionEventData& data);
    void Rebuild();
    void SetListShown(bool shown);
    engine::Color IconColor() const;
    void AnimateIcons();

    engine::Ref<UI_DropdownInputController> _dropdownInputController;
    std::vector<engine::Ref<UI_DropdownElement>> _instantiatedElements;
    bool _isOpen = false;
    engine::Tween _listAnimation;
    engine::Tween _arrowAnimation;
    engine::SubscriptionToken _click;
    engine::SubscriptionToken _deselect;
};

}  // namespace trelvik
