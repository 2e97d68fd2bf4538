#pragma once

#include <vector>

#include "engine/ui/LayoutController.h"

namespace engine {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Where children sit in the free space of a group.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Base of the components that place their node's active children (those not
// ignoring layout), measured from the group's left and top edges. A placed
// child is anchored at the group's top-left corner. The group reports its
// sizes to the layout (priority 0), so a group inside a group, or under a
// content size fitter, sizes its parent.
class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    bool PlacesChildren() const override { return true; }

    float MinWidth() const override { return CalculateLayoutInput(Axis::Horizontal).min; }
    float PreferredWidth() const override { return CalculateLayoutInput(Axis::Horizontal).preferred; }
    float FlexibleWidth() const override { return CalculateLayoutInput(Axis::Horizontal).flexible; }
    float MinHeight() const override { return CalculateLayoutInput(Axis::Vertical).min; }
    float PreferredHeight() const override { return CalculateLayoutInput(Axis::Vertical).preferred; }
    float FlexibleHeight() const override { return CalculateLayoutInput(Axis::Vertical).flexible; }
    int LayoutPriority() const override { return 0; }

    std::vector<Node*> RectChildren() const;

protected:
    struct LayoutInput {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    virtual LayoutInput CalculateLayoutInput(Axis axis) const = 0;

    // Places the child along the axis at pos from the group's leading edge
    // (left or top); with a size of 0 or more it also sizes it.
    static void SetChildAlongAxis(Node& child, Axis axis, float pos, float size = -1);
    // Where content of the given size (padding excluded) starts along the
    // axis, after the leading padding and the alignment's share of free space.
    float GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
    // 0 for left or upper, 0.5 for centre or middle, 1 for right or lower.
    float AlignmentOnAxis(Axis axis) const;
    float OwnSize(Axis axis) const;
};

// Children one after the other along one axis with spacing; optionally the
// group controls their sizes (their layout sizes) and spreads free space over
// them (force expand, or their flexible sizes).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    LayoutInput CalcAlongAxis(Axis axis, bool isVertical) const;
    void SetChildrenAlongAxis(Axis axis, bool isVertical);

private:
    void ChildSizes(const Node& child, Axis axis, float& min, float& preferred, float& flexible) const;
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical, true); }

protected:
    LayoutInput CalculateLayoutInput(Axis axis) const override { return CalcAlongAxis(axis, true); }
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical, false); }

protected:
    LayoutInput CalculateLayoutInput(Axis axis) const override { return CalcAlongAxis(axis, false); }
};

}  // namespace engine
