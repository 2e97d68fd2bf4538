#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Opens and closes the app's screens and popups and keeps the history for
// going back.
class TR_UISystem : public Singleton<TR_UISystem> {
public:
    // Called at the end of the start-up.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
