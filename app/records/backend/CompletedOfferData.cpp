/*
 * Generates the JSON conversions of a credited offer from its VisitFields list.
 */
#include "app/records/backend/CompletedOfferData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(CompletedOfferData)

}  // namespace trelvik
