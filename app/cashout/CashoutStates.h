#pragma once

#include "app/cashout/ProviderOptionData.h"
#include "app/ui/states/UIStatePopupWithData.h"
#include "app/ui/states/UIStateWithData.h"

namespace trelvik {

// The provider-option popup of the voucher layout: the chosen option or voucher.
class UIStateProviderOption : public UIStatePopupWithData<ProviderOptionData> {
public:
    using UIStatePopupWithData<ProviderOptionData>::UIStatePopupWithData;
};

// The options popup of one voucher vendor.
class UIStateProviderOptions : public UIStatePopupWithData<VoucherVendorData> {
public:
    using UIStatePopupWithData<VoucherVendorData>::UIStatePopupWithData;
};

// The cashout data screen of the classic layout: the chosen payout option.
// Its data stays from being set (with or without opening) until the next
// opening replaces it.
class UIStateCashoutData : public UIStateWithData<CashoutDataPopupData> {
public:
    using UIStateWithData<CashoutDataPopupData>::UIStateWithData;

    // Takes the data the screen opens with later (before a PayPal sign-in).
    void SetDataWithoutOpen(CashoutDataPopupData data) { Data = std::move(data); }
};

}  // namespace trelvik
