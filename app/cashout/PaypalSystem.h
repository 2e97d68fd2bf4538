#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// PayPal sign-in and the PayPal payout option.
class PaypalSystem : public Singleton<PaypalSystem> {
public:
    // Called at the end of the start-up.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // The id of the PayPal payout option, -1 when there is none.
    int GetPaypalProviderId() const { return -1; }

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
