/*
 * Generates the JSON conversions of the money safe, its mission group and its missions.
 */
#include "app/records/backend/MoneySafeData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(MoneySafeMissionData)
TRELVIK_DEFINE_RECORD_JSON(MoneySafeGroupData)
TRELVIK_DEFINE_RECORD_JSON(MoneySafeData)

}  // namespace trelvik
