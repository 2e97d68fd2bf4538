#pragma once

#include <string>

#include "app/records/backend/Response_Payout.h"
#include "app/ui/states/UIStatePopupWithData.h"
#include "app/ui/states/UIStateWithData.h"

namespace trelvik {

class IUIBehaviourComponent;

// A popup showing one payout: the congratulations popup, the voucher and the
// sponsored redeem popups.
class UIPayoutPopupState : public UIStatePopupWithData<Response_Payout> {
public:
    using UIStatePopupWithData<Response_Payout>::UIStatePopupWithData;
};

// A screen showing one payout: the payout's details in the history.
class UIStatePayoutInfo : public UIStateWithData<Response_Payout> {
public:
    using UIStateWithData<Response_Payout>::UIStateWithData;
};

// The popup explaining why a payout failed: its data is the explanation.
class UITransactionFailPopup : public UIStatePopupWithData<std::string> {
public:
    using UIStatePopupWithData<std::string>::UIStatePopupWithData;
};

// The payout a view shows: the data of the payout popup or payout screen
// that draws it; null under any other state.
struct PayoutStateData {
    static const Response_Payout* Of(const IUIBehaviourComponent& component);
};

}  // namespace trelvik
