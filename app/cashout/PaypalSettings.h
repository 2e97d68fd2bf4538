#pragma once

// The PayPal sign-in this build is configured with: the OAuth client of the
// live and of the sandbox environment, their sign-in hosts, and the
// account-attributes scope the backend asks the account's data with. The
// production backend uses the live client, every other environment the
// sandbox one.

namespace trelvik {

struct PaypalSettings {
    static constexpr const char* kClientId =
        "AQtrelvikLiveClient0000000000000000000000000000000000000000000000000000000000001";
    static constexpr const char* kSandboxClientId =
        "AStrelvikSandboxClient0000000000000000000000000000000000000000000000000000000001";
    static constexpr const char* kLiveHost = "https://www.paypal.example";
    static constexpr const char* kSandboxHost = "https://www.sandbox.paypal.example";
    // Percent-encoded as it stands in the scope.
    static constexpr const char* kAttributesScopeUri = "https%3A%2F%2Furi.paypal.example%2Fservices%2Fpaypalattributes";
};

}  // namespace trelvik
