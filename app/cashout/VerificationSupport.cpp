#include "app/cashout/VerificationSupport.h"

#include "app/core/logging/ChannelLoggers.h"

namespace trelvik {

void VerificationSupport::OpenSupportScreen(const std::string& reason) {
    // This build has no support screen yet: the offer stays open.
    SystemsLogger::Log([reason] { return "FaceTec: the support screen is not available (reason " + reason + ")"; },
                       LogSeverity::Warning);
}

}  // namespace trelvik
