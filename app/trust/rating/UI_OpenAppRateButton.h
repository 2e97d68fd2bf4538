#pragma once

#include "app/trust/AppRateSystem.h"
#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Opens the store rate popup for its source (the profile's rate button).
class UI_OpenAppRateButton : public ButtonElement {
public:
    // ---- designer data
    RatePopupSource _source = RatePopupSource::Unknown;

protected:
    void OnButtonClick() override;
};

// Opens the Trustpilot page in the browser tab.
class UI_OpenTrustPilotButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
