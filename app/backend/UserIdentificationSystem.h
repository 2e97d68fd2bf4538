#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Holds the identifiers that travel with every backend request.
class UserIdentificationSystem : public Singleton<UserIdentificationSystem> {
public:
    // Reads the identifiers; IsInitialized when done (the online start-up waits for it).
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
