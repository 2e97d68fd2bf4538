#pragma once

namespace trelvik {

// The face-verification flow. Only the flag the backend client reads is here
// yet; the cashout feature fills in the rest.
struct FaceTec {
    // A face-verification session is running: no data refresh starts meanwhile.
    static inline bool FaceTecStarted = false;
};

}  // namespace trelvik
