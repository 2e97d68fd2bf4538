/*
 * Generates the JSON conversions of the balance record from its VisitFields list.
 */
#include "app/records/backend/BalanceData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(BalanceData)

}  // namespace trelvik
