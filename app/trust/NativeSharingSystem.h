#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The platform's native share sheet.
class NativeSharingSystem : public Singleton<NativeSharingSystem> {
public:
    // Creates the share-sheet bridge.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
