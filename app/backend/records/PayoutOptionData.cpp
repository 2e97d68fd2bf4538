/*
 * Expands the record JSON macro for PayoutOptionData and compares two records by their written
 * JSON values.
 */
#include "app/backend/records/PayoutOptionData.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(PayoutOptionData)

bool operator==(const PayoutOptionData& a, const PayoutOptionData& b) {
    return record_json::WriteValue(a) == record_json::WriteValue(b);
}

}  // namespace trelvik
