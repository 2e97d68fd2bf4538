#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"

namespace trelvik {

// The designer data of the cashout without vouchers: the cashout popup (the
// cash value and the cash-out button), the choice of cash or charity with
// the first provider names of each, and the searchable provider lists.
struct CashoutClassicScreens {
    static void Build(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
