/*
 * Hands the delayed banner hide to ReferralSystem before activating the page, so the hide does not
 * depend on this button.
 */
#include "app/earning/referral/UIButton_OpenReferralPage.h"

#include "app/earning/referral/ReferralSystem.h"

namespace trelvik {

void UIButton_OpenReferralPage::OnButtonClick() {
    if (_hideBannerAfterClick) {
        if (auto* referral = ReferralSystem::Instance()) referral->HideActiveBannerAfter(kHideBannerDelaySeconds);
    }
    if (_uiState) _uiState->Activate(_tab, _onBack);
}

}  // namespace trelvik
