/*
 * Expands the record JSON macro for the money safe's mission, group and safe records.
 */
#include "app/backend/records/MoneySafeData.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(MoneySafeMissionData)
TRELVIK_DEFINE_RECORD_JSON(MoneySafeGroupData)
TRELVIK_DEFINE_RECORD_JSON(MoneySafeData)

}  // namespace trelvik
