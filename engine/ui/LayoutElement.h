#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace engine {

// A component that tells layouts its sizes. A negative value means "not set";
// among the enabled elements of a node the highest priority that sets a value
// wins, equal priorities give the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 1; }
};

// A component that sizes or places rectangles (its own, or its children's).
// The layout pass calls it parents first, horizontal before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Fixed layout sizes set by the designer; ignoreLayout takes the node out of
// its parent's layout group.
class LayoutElement : public Component, public ILayoutElement {
public:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;
    bool ignoreLayout = false;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

// Reads the layout sizes of a node from its layout elements (0 when none sets one).
class LayoutUtility {
public:
    static float GetMinSize(const Node& node, Axis axis);
    // The larger of the minimum and the preferred size.
    static float GetPreferredSize(const Node& node, Axis axis);
    static float GetFlexibleSize(const Node& node, Axis axis);
    static bool IgnoresLayout(const Node& node);
};

}  // namespace engine
