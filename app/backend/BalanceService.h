#pragma once

#include <cstdint>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The coin balance as the user sees it. Only what the backend client and the
// cashout controller call is here yet; the coin ledger fills it in.
class BalanceService : public Singleton<BalanceService> {
public:
    virtual std::int32_t Total() const { return _total; }
    // The balance of the backend's last answer.
    virtual void SetTotal(std::int32_t total) { _total = total; }
    // Finishes a running balance tween at once.
    virtual void CompleteTweenImmediately() {}

protected:
    std::int32_t _total = 0;
};

}  // namespace trelvik
