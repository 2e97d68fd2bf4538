#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Holds the user's balance answer and payouts and opens the cashout screens.
class CashoutController : public Singleton<CashoutController> {
public:
    // Opens the cashout screen when the cashout value changed since it was last
    // shown; called once at the end of the start-up.
    void ShowCashoutScreenIfPossible() {}
};

}  // namespace trelvik
