#pragma once

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"
#include "app/records/backend/Response_Payout.h"

namespace trelvik {

// The JSON converter of Response_Payout.
//
// Reading: the ordinary members fill the record; a "reward" is read as a voucher
// reward when "payout_option_type" is VoucherPayoutOption and as a payout reward
// otherwise; a "payout_option" object with a "vendor_name" member is a voucher
// vendor (non-sponsored), any other object a sponsored option, and anything that
// is not an object leaves the sponsored option empty.
//
// Writing: the ordinary members; "reward" = the voucher reward when the type is
// VoucherPayoutOption and one is held, else the payout reward when held;
// "payout_option" = the sponsored option when held, else the vendor when held.
// The four split members never appear under their own names.
class ResponsePayoutConverter {
public:
    // Fills an existing record; members the object lacks keep their values.
    // Throws RecordParseError for a member of the wrong type.
    static void Read(const nlohmann::json& j, Response_Payout& record);
    static nlohmann::json Write(const Response_Payout& record);
};

}  // namespace trelvik
