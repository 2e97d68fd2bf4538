#pragma once

#include "app/core/lifecycle/ComplexComponent.h"

namespace engine {
class Screen;
}

namespace trelvik {

// Keeps a rectangle clear of the notch and the system bars: at its first
// frame its upper edge moves down by the top inset (_setTop) and its lower
// edge up by the bottom inset (_setBottom); reversed moves them outwards by
// the same amounts instead.
class SimpleSafeArea : public ComplexComponent {
public:
    // ---- designer data
    bool reversed = false;
    bool _setTop = true;
    bool _setBottom = true;

    // The pixels at the top of the screen outside the safe area.
    static float TopInset(const engine::Screen& screen);

protected:
    void Start() override;
};

}  // namespace trelvik
