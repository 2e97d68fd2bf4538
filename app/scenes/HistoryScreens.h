#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"

namespace trelvik {

class UI_TransactionMessagesController;

// The designer data of what follows a payout: the history screen (filters,
// rows, details), the redemption views (the voucher redeem popup, the
// sponsored redeem popup and screen), the congratulations and fail popups,
// and the result messages that open them.
struct HistoryScreens {
    static void Build(engine::World& world, AppUIStates& states);
    // The redeem popup of a bought voucher (built with the cashout process).
    static void VoucherRedeemPopup(engine::World& world, AppUIStates& states);
    static UI_TransactionMessagesController& AddMessagesController(engine::World& world, AppUIStates& states);
    // The note shown after "use later".
    static const GenericPopupDataState& VoucherUseLaterData();
};

}  // namespace trelvik
