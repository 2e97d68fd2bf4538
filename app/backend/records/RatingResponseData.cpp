/*
 * Expands the record JSON macro for StoreRating and RatingResponseData together.
 */
#include "app/backend/records/RatingResponseData.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(StoreRating)
TRELVIK_DEFINE_RECORD_JSON(RatingResponseData)

}  // namespace trelvik
