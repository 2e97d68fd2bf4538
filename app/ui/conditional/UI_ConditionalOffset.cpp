/*
 * Handles the two corners separately, reading the current offset, replacing the chosen coordinates
 * and writing both back.
 */
#include "app/ui/conditional/UI_ConditionalOffset.h"

#include "engine/ui/RectUtility.h"

namespace trelvik {

void UI_ConditionalOffset::UpdateView() {
    auto* node = Component();
    if (!node || !AllConditionsMet()) return;
    if (_applyLeft || _applyBottom) {
        engine::Vector2 current = engine::RectUtility::OffsetMin(*node);
        engine::RectUtility::SetOffsetMin(*node, {_applyLeft ? _left : current.x, _applyBottom ? _bottom : current.y});
    }
    if (_applyRight || _applyTop) {
        engine::Vector2 current = engine::RectUtility::OffsetMax(*node);
        // The upper-right offset is negative towards the inside, hence the sign change: a _right
        // of 20 is written as x = -20.
        engine::RectUtility::SetOffsetMax(*node, {_applyRight ? -_right : current.x, _applyTop ? -_top : current.y});
    }
}

}  // namespace trelvik
