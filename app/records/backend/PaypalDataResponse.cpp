/*
 * Generates the JSON conversions of the PayPal answer, its user data and the address.
 */
#include "app/records/backend/PaypalDataResponse.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(PaypalUserAddress)
TRELVIK_DEFINE_RECORD_JSON(PaypalUserData)
TRELVIK_DEFINE_RECORD_JSON(PaypalDataResponse)

}  // namespace trelvik
