#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// PayPal sign-in and the PayPal payout option. A stand-in for now: no
// sign-in, and no PayPal option is ever found.
class PaypalSystem : public Singleton<PaypalSystem> {
public:
    // Stand-in: only marks the system initialised; called at the end of the
    // start-up.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Stand-in: always -1 ("no PayPal option"), whatever the payout options.
    int GetPaypalProviderId() const { return -1; }

    // Stand-in: the sign-in is not there yet; counts the attempts.
    void SignIn() { ++_signInRequests; }
    int SignInRequests() const { return _signInRequests; }

private:
    bool _isInitialized = false;
    int _signInRequests = 0;
};

}  // namespace trelvik
