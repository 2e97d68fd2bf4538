#include "app/records/backend/VoucherVendorData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(VoucherPayoutOptionData)
TRELVIK_DEFINE_RECORD_JSON(VoucherVendorData)

bool operator==(const VoucherVendorData& a, const VoucherVendorData& b) {
    return record_json::WriteValue(a) == record_json::WriteValue(b);
}

}  // namespace trelvik
