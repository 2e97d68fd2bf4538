#pragma once

#include "app/scenes/AppUIStates.h"
#include "app/ui/generic/GenericScreenData.h"
#include "engine/scene/World.h"

namespace trelvik {

class CashoutProcessSystem;
class PaypalSystem;

// The designer data of the cashout process: the in-game loading overlay, the
// profile-data screen and popup (full name, address, age, title and the
// continue button), the transfer-requested and Tremendous popups, the
// voucher's redeem popup, and the process system wired to them.
struct CashoutScreens {
    static void Build(engine::World& world, AppUIStates& states);
    static CashoutProcessSystem& AddProcessSystem(engine::World& world, AppUIStates& states);
    static const GenericPopupDataState& TransferRequestedData();
    static const GenericPopupDataState& TremendousRequestedData();
    // The PayPal sign-in's error screen: its main button tries again.
    static const GenericScreenDataState& PaypalSignInErrorData();
    // The PayPal sign-in wired to the cashout data screen and its PayPal screens.
    static void WirePaypalSystem(PaypalSystem& paypal, AppUIStates& states);
};

}  // namespace trelvik
