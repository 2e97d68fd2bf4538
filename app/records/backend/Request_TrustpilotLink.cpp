#include "app/records/backend/Request_TrustpilotLink.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(Request_TrustpilotLink)
TRELVIK_DEFINE_RECORD_JSON(Response_TrustpilotLink)

}  // namespace trelvik
