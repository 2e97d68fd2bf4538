#pragma once

#include "engine/ui/LayoutController.h"

namespace engine {

// Sizes its own node to the layout's minimum or preferred size along each
// axis it fits (with the current anchors).
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal, horizontalFit); }
    void SetLayoutVertical() override { Fit(Axis::Vertical, verticalFit); }

private:
    void Fit(Axis axis, FitMode mode);
};

}  // namespace engine
