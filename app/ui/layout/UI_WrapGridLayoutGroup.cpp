/*
 * Walks the children once with an x, y cursor and takes the group's height from where the cursor
 * ends. Both layout passes run the whole arrangement, so the vertical one places everything again
 * with the width it finds then.
 */
#include "app/ui/layout/UI_WrapGridLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

using engine::Axis;

void UI_WrapGridLayoutGroup::OnEnable() {
    engine::LayoutGroup::OnEnable();
    _emptyRebuildRequested = false;
}

void UI_WrapGridLayoutGroup::ArrangeElements() {
    engine::Node& self = Object();
    float width = engine::RectUtility::Size(self).x;
    // x from the left edge, y from the top edge (downwards); rows start below the top padding.
    float x = padding.left;
    float y = padding.top;
    float rowHeight = 0;
    _rowElements.clear();
    for (engine::Node* child : self.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        float w = engine::LayoutUtility::GetPreferredSize(*child, Axis::Horizontal);
        float h = engine::LayoutUtility::GetPreferredSize(*child, Axis::Vertical);
        // Tested before placing, so a child wider than the row starts a row of its own, even the first.
        if (x + w > width - padding.right) {
            // With a width of 300, no padding, spacing 10 and children 140 wide, the second child
            // ends at 290 and fits; the third would start at 300 and wraps. Before anything is
            // placed rowHeight is 0, so a first child that is too wide moves down by spacingY
            // alone.
            y += rowHeight + spacingY;
            x = padding.left;
            rowHeight = 0;
        }
        SetChildAlongAxis(*child, Axis::Horizontal, x);
        SetChildAlongAxis(*child, Axis::Vertical, y);
        _rowElements.push_back(child->SelfRef());
        x += w + spacingX;
        rowHeight = std::max(rowHeight, h);
    }
    // Here y is the top of the last row, so its height is still to be added.
    float height = y + rowHeight + padding.bottom;
    engine::RectUtility::SetSizeWithCurrentAnchors(self, Axis::Vertical, height);
    if (height == 0 && !_emptyRebuildRequested && self.ActiveInHierarchy()) {
        // Set before the routine starts, as the rebuild runs this method again and a grid that
        // stays empty would otherwise ask for a layout every frame.
        _emptyRebuildRequested = true;
        StartRoutine(RebuildNextFrame());
    }
}

std::vector<engine::Node*> UI_WrapGridLayoutGroup::RowElements() const {
    std::vector<engine::Node*> placed;
    for (const auto& ref : _rowElements)
        if (engine::Node* node = ref.Get()) placed.push_back(node);
    return placed;
}

engine::Routine UI_WrapGridLayoutGroup::RebuildNextFrame() {
    co_await engine::NextFrame();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Object());
}

}  // namespace trelvik
