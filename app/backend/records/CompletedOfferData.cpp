/*
 * Expands the record JSON macro for CompletedOfferData in one source file.
 */
#include "app/backend/records/CompletedOfferData.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(CompletedOfferData)

}  // namespace trelvik
