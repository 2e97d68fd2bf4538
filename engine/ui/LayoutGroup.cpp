/*
 * Measures a row or column of children and places them inside the group's rectangle. Both
 * directions share the same code: one function sums the children's sizes into the group's own
 * layout input, the other uses these totals to divide the group's size along the stacking axis.
 * The isVertical flag tells the stacking axis from the cross axis, which follows different rules.
 * Placing reads the group's current size, so that has to be settled before its children are laid
 * out.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectUtility.h"

namespace engine {

std::vector<Node*> LayoutGroup::RectChildren() const {
    std::vector<Node*> children;
    for (Node* child : Object().Children())
        if (child->ActiveSelf() && !child->IsDestroyed() && !LayoutUtility::IgnoresLayout(*child))
            children.push_back(child);
    return children;
}

void LayoutGroup::SetChildAlongAxis(Node& child, Axis axis, float pos, float size) {
    RectTransform& r = child.Rect();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
    // real size. pos counts downwards on the vertical axis while y grows upwards, hence the
    // negation below: pos 10, height 40 and pivot 0.5 give y = -10 - 20 = -30.
    r.anchorMin = {0, 1};
    r.anchorMax = {0, 1};
    if (size >= 0) Along(r.sizeDelta, axis) = size;
    float own = Along(r.sizeDelta, axis);
    if (axis == Axis::Horizontal)
        r.anchoredPosition.x = pos + own * r.pivot.x;
    else
        r.anchoredPosition.y = -pos - own * (1 - r.pivot.y);
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    int a = static_cast<int>(childAlignment);
    // The enum runs row by row in threes, so its order matters here. MiddleRight is 5: 5 % 3 = 2
    // gives 1 across, 5 / 3 = 1 gives 0.5 down.
    return axis == Axis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::OwnSize(Axis axis) const { return Along(RectUtility::Size(Object()), axis); }

float LayoutGroup::GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
    float surplus = OwnSize(axis) - required;
    float lead = axis == Axis::Horizontal ? padding.left : padding.top;
    // The surplus is negative when the content is too large, and the overflow is then shared by
    // alignment too: 140 centred in 100 without padding starts at -20.
    return lead + surplus * AlignmentOnAxis(axis);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const Node& child, Axis axis, float& min, float& preferred,
                                                float& flexible) const {
    bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // A child whose size is not controlled keeps it, so its minimum and preferred size are
        // both the current sizeDelta and it never shrinks.
        min = preferred = Along(child.Rect().sizeDelta, axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.f);
}

LayoutGroup::LayoutInput HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis, bool isVertical) const {
    float pad = axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical();
    // True on the cross axis, such as the width of a column. There the largest child decides the
    // total; on the stacking axis the children add up.
    bool alongOtherAxis = isVertical != (axis == Axis::Vertical);
    LayoutInput total{pad, pad, 0};
    auto children = RectChildren();
    for (Node* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            total.min = std::max(min + pad, total.min);
            total.preferred = std::max(preferred + pad, total.preferred);
            total.flexible = std::max(flexible, total.flexible);
        } else {
            total.min += min + spacing;
            total.preferred += preferred + spacing;
            total.flexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added spacing after every child, one more than there are gaps. An empty group
        // skips this and reports its padding alone.
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis, bool isVertical) {
    float size = OwnSize(axis);
    bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == Axis::Vertical);
    auto children = RectChildren();
    if (alongOtherAxis) {
        float inner = size - (axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
        for (Node* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // The inner max keeps the upper bound from falling below min, which std::clamp
            // requires. With min 50, preferred 120 and inner 200 a rigid child gets 120 and a
            // flexible one 200; with inner 40 both get 50.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float offsetInCell = (required - Along(child->Rect().sizeDelta, axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    LayoutInput total = CalcAlongAxis(axis, isVertical);
    float pos = axis == Axis::Horizontal ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // With no flexible child the block of children moves as a whole by the alignment. The
        // padding is taken off first because GetStartOffset adds it again.
        if (total.flexible == 0)
            pos = GetStartOffset(axis, total.preferred - (axis == Axis::Horizontal ? padding.Horizontal()
                                                                                   : padding.Vertical()));
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Between minimum and preferred size the children grow in step: totals of 100 and 200 in a
    // size of 150 give 0.5, so a child of 50 to 100 gets 75. The test avoids dividing by zero, and
    // below the minimum the children stay at min and overflow.
    if (total.min != total.preferred) minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
    for (Node* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Along(child->Rect().sizeDelta, axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
