#include "app/ui/layout/UI_ResetScroll.h"

namespace trelvik {

void UI_ResetScroll::Awake() {
    // Found before the base looks for the screen, which activates at once when the screen is open.
    _scrollRect = engine::RefTo(Object().GetComponent<engine::ScrollRect>());
    ComplexComponent::Awake();
}

void UI_ResetScroll::Activate() {
    UIBehaviourComponent::Activate();
    auto* scroll = _scrollRect.Get();
    if (engine::Node* content = scroll ? scroll->Content() : nullptr)
        content->Rect().anchoredPosition = {0, 0};
}

}  // namespace trelvik
