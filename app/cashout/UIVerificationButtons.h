#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// The consent screen's accept button: goes back, remembers the consent,
// opens the loading overlay and starts the liveness check for the current
// cashout.
class UIButton_StartVerification : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// The consent screen's decline button: goes back; the attempt ends there.
class UIButton_DeclineVerification : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// The support offer's contact button: opens the support screen with the
// verification reason of "support_data" ("facetec_reason_key").
class UIButton_VerificationFailedSupportButton : public ButtonElement {
public:
    // The reason the support screen opens with ("" when support has none).
    static std::string Reason();

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
