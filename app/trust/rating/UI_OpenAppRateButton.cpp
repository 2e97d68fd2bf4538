/*
 * Both buttons hand their tap straight to the rate system and do nothing when it is absent.
 */
#include "app/trust/rating/UI_OpenAppRateButton.h"

namespace trelvik {

void UI_OpenAppRateButton::OnButtonClick() {
    if (auto* rate = AppRateSystem::Instance()) rate->OpenRatePopup(_source);
}

void UI_OpenTrustPilotButton::OnButtonClick() {
    if (auto* rate = AppRateSystem::Instance()) rate->OpenTrustPilotAsCustomTab();
}

}  // namespace trelvik
