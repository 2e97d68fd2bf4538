/*
 * Generates the payout option's JSON conversions and bases its equality on the written JSON.
 */
#include "app/records/backend/PayoutOptionData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(PayoutOptionData)

bool operator==(const PayoutOptionData& a, const PayoutOptionData& b) {
    // A member missing from VisitFields would be ignored by this comparison.
    return record_json::WriteValue(a) == record_json::WriteValue(b);
}

}  // namespace trelvik
