#include "app/records/backend/ReferralData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(ReferralInviteeData)
TRELVIK_DEFINE_RECORD_JSON(ReferralStatusData)
TRELVIK_DEFINE_RECORD_JSON(ReferralData)

}  // namespace trelvik
