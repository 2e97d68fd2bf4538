#include "app/records/backend/Response_SessionToken.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Response_SessionToken)

}  // namespace trelvik
