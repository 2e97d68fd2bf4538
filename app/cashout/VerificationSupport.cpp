/*
 * Wraps the reason in the support screen's data for the UI commander; without a commander nothing
 * opens.
 */
#include "app/cashout/VerificationSupport.h"

#include "app/ui/UICommander.h"
#include "app/ui/support/UIStateSupportData.h"

namespace trelvik {

void VerificationSupport::OpenSupportScreen(const std::string& reason) {
    if (auto* commander = UICommander::Instance()) commander->ShowSupportScreen(SupportStateData{reason});
}

}  // namespace trelvik
