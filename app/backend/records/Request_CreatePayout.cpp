/*
 * Expands the record JSON macro for the payout creation requests: two bases, the plain request,
 * and the age-gender and voucher ones.
 */
#include "app/backend/records/Request_CreatePayout.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutBase)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutSponsoredBase)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayout)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutAgeGender)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutVoucher)

}  // namespace trelvik
