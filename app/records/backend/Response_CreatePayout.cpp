#include "app/records/backend/Response_CreatePayout.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Response_CreatePayout)

}  // namespace trelvik
