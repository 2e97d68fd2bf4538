#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// "voucher_payout": the voucher payout flow and the order of payout options.
struct VoucherPayoutData {
    bool enabled = false;
    int cashout_threshold = 0;
    std::vector<std::string> payout_options_order;

    bool operator==(const VoucherPayoutData&) const = default;
};

void from_json(const nlohmann::json& j, VoucherPayoutData& record);
void to_json(nlohmann::json& j, const VoucherPayoutData& record);

}  // namespace trelvik
