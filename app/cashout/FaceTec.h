#pragma once

#include <functional>
#include <string>

#include "app/records/backend/BackendEnums.h"

namespace trelvik {

// The face-verification flow. For now a verification is accepted after a
// short moment (kAcceptSeconds of game time), without a liveness check.
struct FaceTec {
    // A face-verification session is running: no data refresh starts meanwhile.
    static inline bool FaceTecStarted = false;

    static constexpr double kAcceptSeconds = 1.0;

    using Completion = std::function<void(bool accepted)>;
    // Verifies the user for the cashout of this provider, then calls back on
    // the main thread.
    static void StartVerification(const std::string& provider, const std::string& providerName,
                                  PayoutOptionType type, const std::string& coins, Completion onComplete);
};

}  // namespace trelvik
