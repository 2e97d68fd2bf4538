#pragma once

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// The developer tools' button that opens the mediation kit's own mediation
// debugger, once the kit is initialised.
class UI_OpenMaxMediationDebugger : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
