/*
 * Polls the content's preferred height and publishes the capped value through PreferredHeight,
 * asking for a layout only when it changes.
 */
#include "app/ui/layout/UI_ScrollMaxHeight.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutRebuilder.h"

namespace trelvik {

void UI_ScrollMaxHeight::Awake() {
    _scrollRect = engine::RefTo(Object().GetComponent<engine::ScrollRect>());
    ComplexComponent::Awake();
}

void UI_ScrollMaxHeight::Update() {
    if (!IsActive()) return;
    auto* scroll = _scrollRect.Get();
    engine::Node* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    float target =
        std::min(_maxHeight, engine::LayoutUtility::GetPreferredSize(*content, engine::Axis::Vertical));
    // Compared with the last published height, not the last frame's, so slow growth still gets
    // through once it adds up.
    if (std::abs(target - _preferredHeight) <= 0.1f) return;
    _preferredHeight = target;
    engine::LayoutRebuilder::MarkLayoutForRebuild(Object());
}

}  // namespace trelvik
