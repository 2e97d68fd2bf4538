/*
 * Expands the record JSON macro for BalanceData in one source file.
 */
#include "app/backend/records/BalanceData.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(BalanceData)

}  // namespace trelvik
