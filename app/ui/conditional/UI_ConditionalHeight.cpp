/*
 * Applies one of two heights, or none, depending on the side EnabledSide returns.
 */
#include "app/ui/conditional/UI_ConditionalHeight.h"

#include "engine/ui/RectUtility.h"

namespace trelvik {

void UI_ConditionalHeight::UpdateView() {
    auto* node = Component();
    if (!node) return;
    // This tests whether a side applies, not which one: a contained false still enters and selects
    // _heightWhenFalse.
    if (auto side = EnabledSide(_isTrueEnabled, _isFalseEnabled))
        engine::RectUtility::SetSizeWithCurrentAnchors(*node, engine::Axis::Vertical,
                                                       *side ? _heightWhenTrue : _heightWhenFalse);
}

}  // namespace trelvik
