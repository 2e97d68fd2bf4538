/*
 * Expands the record JSON macro for Response_CreatePayout in one source file.
 */
#include "app/backend/records/Response_CreatePayout.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Response_CreatePayout)

}  // namespace trelvik
