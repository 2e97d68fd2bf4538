/*
 * Generates the JSON conversions of an installed package from its VisitFields list.
 */
#include "app/records/backend/InstalledAppData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(InstalledAppData)

}  // namespace trelvik
