#include "app/records/backend/Request_Token.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Request_Token)

}  // namespace trelvik
