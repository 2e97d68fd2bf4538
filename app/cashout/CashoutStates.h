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
class UIStateCashoutData : public UIStateWithData<CashoutDataPopupData> {
public:
    using UIStateWithData<CashoutDataPopupData>::UIStateWithData;
};

}  // namespace trelvik
