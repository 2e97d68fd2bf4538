/*
 * Expands the record JSON macro for AdMilestoneCoinMultipliers in one source file.
 */
#include "app/backend/records/AdMilestoneCoinMultipliers.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(AdMilestoneCoinMultipliers)

}  // namespace trelvik
