#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Swaps each screen layout to its new or old variant. The start-up waits for
// it only while the designer switch for new layouts is on.
class UILayoutSystem : public Singleton<UILayoutSystem> {
public:
    // Designer data: the new layouts are in use.
    bool useNewLayouts = false;

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
