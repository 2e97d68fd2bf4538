#pragma once

#include "engine/scene/Component.h"

namespace trelvik {

// The ad-break overlay's controller: the overlay that announces an
// interstitial and thanks the user after it. A small entry so far: the
// overlay stays hidden.
class AdBreakController : public engine::Component {
public:
    bool IsShown() const { return _shown; }
    void Hide();
    int HideCalls() const { return _hideCalls; }

private:
    bool _shown = false;
    int _hideCalls = 0;
};

}  // namespace trelvik
