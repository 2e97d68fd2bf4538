/*
 * Expands the record JSON macro for Request_GetPayoutDetails in one source file.
 */
#include "app/backend/records/Request_GetPayoutDetails.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Request_GetPayoutDetails)

}  // namespace trelvik
