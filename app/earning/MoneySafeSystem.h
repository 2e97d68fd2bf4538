#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"

namespace trelvik {

// The money safe: its missions, keys and rewards.
class MoneySafeSystem : public Singleton<MoneySafeSystem> {
public:
    // Does nothing while the remote configuration is not initialised; otherwise
    // marks itself initialised and raises OnDataChanged.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::Event<> OnDataChanged;

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
