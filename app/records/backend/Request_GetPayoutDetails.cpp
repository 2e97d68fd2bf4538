#include "app/records/backend/Request_GetPayoutDetails.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Request_GetPayoutDetails)

}  // namespace trelvik
