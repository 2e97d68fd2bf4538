#include "app/records/backend/Request_CreatePayout.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutBase)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutSponsoredBase)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayout)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutAgeGender)
TRELVIK_DEFINE_RECORD_JSON(Request_CreatePayoutVoucher)

}  // namespace trelvik
