#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The trust screen and its data.
class TrustSystem : public Singleton<TrustSystem> {
public:
    // Prepares the trust screen; the online start-up waits until it has finished.
    engine::Routine Initialize();
    // Shows the trust screen when it is due; the start-up waits until it has finished.
    engine::Routine ShowTrust();
};

}  // namespace trelvik
