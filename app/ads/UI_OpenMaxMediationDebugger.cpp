/*
 * Opens the mediation debugger on a click, or just logs a console line while the kit is not
 * initialised.
 */
#include "app/ads/UI_OpenMaxMediationDebugger.h"

#include "kits/KitRegistry.h"

namespace trelvik {

void UI_OpenMaxMediationDebugger::OnButtonClick() {
    auto kit = kits::Registry::AdMediation();
    if (!kit->IsInitialized()) {
        kits::Registry::Console()->Info("MaxSdk not initialized, will not show the mediation");
        return;
    }
    kit->ShowMediationDebugger();
}

}  // namespace trelvik
