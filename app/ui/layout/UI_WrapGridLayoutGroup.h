#pragma once

#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace trelvik {

// Places its active children left to right in their preferred sizes and
// wraps to a new row when the next one would pass the right padding; rows
// are spacingY apart, each as high as its highest child. The group sizes its
// own height to its rows and padding; its children keep their sizes. It tells
// the layout no sizes of its own.
//
// A grid of height 0 (nothing laid out yet) asks for one more layout in the
// next frame, once for each time it is enabled.
class UI_WrapGridLayoutGroup : public engine::LayoutGroup {
public:
    // ---- designer data
    float spacingX = 10;
    float spacingY = 10;

    void SetLayoutHorizontal() override { ArrangeElements(); }
    void SetLayoutVertical() override { ArrangeElements(); }

    // Places the children and sets the group's height.
    void ArrangeElements();
    // The children placed by the last arrangement, in sibling order.
    std::vector<engine::Node*> RowElements() const;

protected:
    LayoutInput CalculateLayoutInput(engine::Axis /*axis*/) const override { return {}; }
    void OnEnable() override;

private:
    engine::Routine RebuildNextFrame();

    std::vector<engine::Ref<engine::Node>> _rowElements;
    bool _emptyRebuildRequested = false;
};

}  // namespace trelvik
