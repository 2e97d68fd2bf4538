#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// A horizontal bar filled from the left: the fill image slides left by the
// unfilled part of the bar's own width. A full bar's fill sits at rest (x 0),
// an empty one a whole bar width to the left.
class ProgressBarElement : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Image> _fillBar;

    float FillAmount() const { return _fillAmount; }
    // Clamps the value to 0..1, keeps it and moves the fill.
    void SetFillAmount(float value);

private:
    float _fillAmount = 0;
};

}  // namespace trelvik
