/*
 * Expands the record JSON macro for InstalledAppData in one source file.
 */
#include "app/backend/records/InstalledAppData.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(InstalledAppData)

}  // namespace trelvik
