#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// One segment of a segmented progress bar: a filled look over an empty one,
// and a highlight flashed when it fills.
class UI_FilledSegment : public ComplexComponent {
public:
    static constexpr double kFillDuration = 0.2;
    static constexpr double kHighlightFadeDuration = 0.25;
    static constexpr double kHighlightHold = 0.05;

    bool IsFilled = false;

    // ---- designer data
    engine::Ref<engine::Image> _filled;
    engine::Ref<engine::Image> _highlight;

    void SetFilled();
    void SetEmpty();
    // Fills from left to right (the filled image's right anchor from 0 to 1).
    engine::Routine AnimateFill();
    // Fades the highlight in, holds it, fades it out and hides it.
    engine::Routine AnimateHighlight();
};

}  // namespace trelvik
