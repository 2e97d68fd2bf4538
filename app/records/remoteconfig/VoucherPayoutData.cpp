/*
 * Converts the voucher payout settings to and from JSON.
 */
#include "app/records/remoteconfig/VoucherPayoutData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, VoucherPayoutData& record) {
    RecordJson::RequireObject(j, "VoucherPayoutData");
    VoucherPayoutData r;
    RecordJson::Member(j, "enabled", r.enabled);
    RecordJson::Member(j, "cashout_threshold", r.cashout_threshold);
    // Array order is kept, and a null element is an error rather than being skipped:
    // "payout_options_order[1]: expected string, got null".
    RecordJson::Member(j, "payout_options_order", r.payout_options_order);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const VoucherPayoutData& r) {
    j = nlohmann::json{
        {"enabled", r.enabled},
        {"cashout_threshold", r.cashout_threshold},
        {"payout_options_order", r.payout_options_order},
    };
}

}  // namespace trelvik
