#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"

namespace trelvik {

class FaceTec;

// The designer data of the identity verification: the consent screen (title,
// info, accept and decline buttons), the support offer after failed checks,
// and the verification system wired to them.
struct VerificationScreens {
    static void Build(engine::World& world, AppUIStates& states);
    static FaceTec& AddSystem(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
