#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The trust screen and its data. A stand-in for now: there is no trust
// screen, and both routines end at once.
class TrustSystem : public Singleton<TrustSystem> {
public:
    // Stand-in: prepares nothing and ends at once; the online start-up waits
    // for it.
    engine::Routine Initialize();
    // Stand-in: shows nothing and ends at once; the start-up waits for it.
    engine::Routine ShowTrust();
};

}  // namespace trelvik
