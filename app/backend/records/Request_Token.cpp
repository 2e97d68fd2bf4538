/*
 * Expands the record JSON macro for Request_Token in one source file.
 */
#include "app/backend/records/Request_Token.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Request_Token)

}  // namespace trelvik
