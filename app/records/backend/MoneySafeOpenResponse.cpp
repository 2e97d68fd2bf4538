/*
 * Generates the JSON conversions of the safe-opening answer from its VisitFields list.
 */
#include "app/records/backend/MoneySafeOpenResponse.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(MoneySafeOpenResponse)

}  // namespace trelvik
