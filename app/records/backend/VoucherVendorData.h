#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/BackendEnums.h"
#include "app/records/backend/PayoutProviderBase.h"
#include "app/records/backend/RecordJson.h"

namespace trelvik {

// One voucher a vendor offers, bought with coins.
struct VoucherPayoutOptionData : PayoutOptionBase {
    std::int32_t id = 0;
    std::int32_t coins_fee = 0;
    RedeemType redeem_type = RedeemType::Code;
    std::string short_description;
    std::string offer_terms;
    std::string valid_until;
    std::string provider_name;
    DiscountType discount_type = DiscountType::Cash;
    std::optional<float> discount_value;
    std::string discount_currency;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("coins_fee", self.coins_fee);
        v("redeem_type", self.redeem_type);
        v("short_description", self.short_description);
        v("offer_terms", self.offer_terms);
        v("valid_until", self.valid_until);
        v("provider_name", self.provider_name);
        v("discount_type", self.discount_type);
        v("discount_value", self.discount_value);
        v("discount_currency", self.discount_currency);
    }

    bool operator==(const VoucherPayoutOptionData&) const = default;
};

// A voucher vendor of the status answer ("voucher_vendors"); also the payout
// option of a voucher payout.
struct VoucherVendorData : PayoutProviderBase {
    std::string vendor_name;
    std::string vendor_url;
    std::string vendor_logo_url;
    std::vector<VoucherPayoutOptionData> voucher_payout_options;
    std::optional<VoucherPayoutOptionData> voucher_payout_option;

    const std::string& ProviderLogoUrl() const override { return vendor_logo_url; }
    const std::string& ProviderUrl() const override { return vendor_url; }
    const std::string& BrandName() const override { return vendor_name; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("vendor_name", self.vendor_name);
        v("vendor_url", self.vendor_url);
        v("vendor_logo_url", self.vendor_logo_url);
        v("voucher_payout_options", self.voucher_payout_options);
        v("voucher_payout_option", self.voucher_payout_option);
    }

    // Member-wise equality (the provider base has no state of its own).
    friend bool operator==(const VoucherVendorData& a, const VoucherVendorData& b);
};

void to_json(nlohmann::json& j, const VoucherPayoutOptionData& record);
void from_json(const nlohmann::json& j, VoucherPayoutOptionData& record);
void to_json(nlohmann::json& j, const VoucherVendorData& record);
void from_json(const nlohmann::json& j, VoucherVendorData& record);

}  // namespace trelvik
