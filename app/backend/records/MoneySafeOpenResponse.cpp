/*
 * Expands the record JSON macro for MoneySafeOpenResponse in one source file.
 */
#include "app/backend/records/MoneySafeOpenResponse.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(MoneySafeOpenResponse)

}  // namespace trelvik
