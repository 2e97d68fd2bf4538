/*
 * Converts the screen's safe area into offsets of the rectangle, read once at the start.
 */
#include "app/ui/layout/SimpleSafeArea.h"

#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"

namespace trelvik {

float SimpleSafeArea::TopInset(const engine::Screen& screen) {
    engine::Rect safe = screen.SafeArea();
    // The safe area's y counts from the bottom: on a height of 2400, y 60 and height 2240 leave
    // 100 at the top.
    return screen.Height() - (safe.height + safe.y);
}

void SimpleSafeArea::Start() {
    const engine::Screen& screen = engine::Screen::Of(GetWorld());
    if (_setTop) {
        float top = TopInset(screen);
        engine::RectUtility::SetOffsetMax(Object(), {0, reversed ? top : -top});
    }
    if (_setBottom) {
        float bottom = screen.SafeArea().y;
        engine::RectUtility::SetOffsetMin(Object(), {0, reversed ? -bottom : bottom});
    }
}

}  // namespace trelvik
