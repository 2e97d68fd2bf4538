/*
 * Generates the JSON conversions of a store rating and the combined answer.
 */
#include "app/records/backend/RatingResponseData.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(StoreRating)
TRELVIK_DEFINE_RECORD_JSON(RatingResponseData)

}  // namespace trelvik
