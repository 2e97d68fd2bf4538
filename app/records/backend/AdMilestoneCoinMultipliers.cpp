#include "app/records/backend/AdMilestoneCoinMultipliers.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(AdMilestoneCoinMultipliers)

}  // namespace trelvik
