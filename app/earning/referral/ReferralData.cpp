/*
 * Generates the JSON conversions of the three referral records through the shared macro.
 */
#include "app/earning/referral/ReferralData.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(ReferralInviteeData)
TRELVIK_DEFINE_RECORD_JSON(ReferralStatusData)
TRELVIK_DEFINE_RECORD_JSON(ReferralData)

}  // namespace trelvik
