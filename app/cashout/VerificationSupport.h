#pragma once

#include <string>

namespace trelvik {

// The hand-over from a failed identity verification to the support screen.
struct VerificationSupport {
    // Opens the support screen with the given reason preselected.
    static void OpenSupportScreen(const std::string& reason);
};

}  // namespace trelvik
