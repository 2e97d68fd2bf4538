#include "app/records/backend/ResponsePayoutConverter.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

namespace {
constexpr const char* kReward = "reward";
constexpr const char* kPayoutOption = "payout_option";
constexpr const char* kVendorName = "vendor_name";
}  // namespace

void ResponsePayoutConverter::Read(const nlohmann::json& j, Response_Payout& record) {
    // The ordinary members (the reader ignores "reward" and "payout_option").
    record_json::ReadFields(j, record);

    if (record.payout_option_type == PayoutOptionType::VoucherPayoutOption) {
        record_json::ReadMember(j, kReward, record.voucher_reward);
    } else {
        record_json::ReadMember(j, kReward, record.payout_reward);
    }

    auto option = j.find(kPayoutOption);
    if (option != j.end() && option->is_object()) {
        if (option->contains(kVendorName)) {
            record_json::ReadMember(j, kPayoutOption, record.non_sponsored_payout_option);
        } else {
            record_json::ReadMember(j, kPayoutOption, record.sponsored_payout_option);
        }
    } else {
        record.sponsored_payout_option.reset();
    }
}

nlohmann::json ResponsePayoutConverter::Write(const Response_Payout& record) {
    nlohmann::json j = nlohmann::json::object();
    record_json::WriteFields(j, record);

    if (record.payout_option_type == PayoutOptionType::VoucherPayoutOption && record.voucher_reward) {
        j[kReward] = record_json::WriteValue(*record.voucher_reward);
    } else if (record.payout_reward) {
        j[kReward] = record_json::WriteValue(*record.payout_reward);
    }

    if (record.sponsored_payout_option) {
        j[kPayoutOption] = record_json::WriteValue(*record.sponsored_payout_option);
    } else if (record.non_sponsored_payout_option) {
        j[kPayoutOption] = record_json::WriteValue(*record.non_sponsored_payout_option);
    }
    return j;
}

}  // namespace trelvik
