#pragma once

#include <string>

namespace trelvik {

// What the cashout screens show of a payout provider: a sponsored payout option
// or a voucher vendor.
class PayoutProviderBase {
public:
    virtual ~PayoutProviderBase() = default;

    virtual const std::string& ProviderLogoUrl() const = 0;
    virtual const std::string& ProviderUrl() const = 0;
    virtual const std::string& BrandName() const = 0;

protected:
    PayoutProviderBase() = default;
    PayoutProviderBase(const PayoutProviderBase&) = default;
    PayoutProviderBase& operator=(const PayoutProviderBase&) = default;
    PayoutProviderBase(PayoutProviderBase&&) = default;
    PayoutProviderBase& operator=(PayoutProviderBase&&) = default;
};

// Base of the voucher options; it carries no members of its own.
struct PayoutOptionBase {
    bool operator==(const PayoutOptionBase&) const = default;
};

}  // namespace trelvik
