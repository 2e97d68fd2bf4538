#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"

namespace trelvik {

struct BalanceData;

// The money safe: its missions, keys and rewards. A stand-in for now: it
// keeps no stored money-safe items and no missions.
class MoneySafeSystem : public Singleton<MoneySafeSystem> {
public:
    // Does nothing while the remote configuration is not initialised;
    // otherwise marks itself initialised and raises OnDataChanged (no stored
    // items are loaded yet).
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::Event<> OnDataChanged;

    // Stand-in: ignores the balance answer's "money_safe" member.
    virtual void SetData(const BalanceData& /*answer*/) {}

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
