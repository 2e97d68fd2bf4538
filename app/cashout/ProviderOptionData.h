#pragma once

#include <memory>
#include <optional>

#include "app/records/backend/PayoutOptionData.h"
#include "app/records/backend/PayoutProviderBase.h"
#include "app/records/backend/VoucherVendorData.h"

namespace trelvik {

// What the provider-option popup is opened with: a sponsored payout option or
// a voucher vendor as the provider, and for a voucher the one voucher picked
// (the voucher form, `ProviderVoucherPayoutOption`, is the one with `option`).
struct ProviderOptionData {
    std::shared_ptr<const PayoutProviderBase> provider;
    std::optional<VoucherPayoutOptionData> option;

    static ProviderOptionData ForPayoutOption(PayoutOptionData payoutOption) {
        return {std::make_shared<const PayoutOptionData>(std::move(payoutOption)), std::nullopt};
    }
    // `ProviderVoucherPayoutOption`: the vendor and its voucher.
    static ProviderOptionData ForVoucher(VoucherVendorData vendor, VoucherPayoutOptionData voucher) {
        return {std::make_shared<const VoucherVendorData>(std::move(vendor)), std::move(voucher)};
    }

    const PayoutOptionData* PayoutOption() const { return dynamic_cast<const PayoutOptionData*>(provider.get()); }
    const VoucherVendorData* Vendor() const { return dynamic_cast<const VoucherVendorData*>(provider.get()); }
    bool IsVoucherOption() const { return option.has_value(); }
};

// What the cashout data screen of the classic layout is opened with.
struct CashoutDataPopupData {
    bool hideProviderField = false;
    std::optional<PayoutOptionData> payoutOption;
};

}  // namespace trelvik
