#include "app/records/backend/Response_Payout_Reward.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Response_Payout_Reward_Credential)
TRELVIK_DEFINE_RECORD_JSON(Response_Payout_Reward)
TRELVIK_DEFINE_RECORD_JSON(Response_Payout_Voucher_Reward)

}  // namespace trelvik
