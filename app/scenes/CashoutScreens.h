#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"

namespace trelvik {

class CashoutProcessSystem;

// The designer data of the cashout process: the in-game loading overlay, the
// profile-data screen and popup (full name, address, age, title and the
// continue button), the transfer-requested and Tremendous popups, the
// voucher's redeem popup, and the process system wired to them.
struct CashoutScreens {
    static void Build(engine::World& world, AppUIStates& states);
    static CashoutProcessSystem& AddProcessSystem(engine::World& world, AppUIStates& states);
    static const GenericPopupDataState& TransferRequestedData();
    static const GenericPopupDataState& TremendousRequestedData();
};

}  // namespace trelvik
