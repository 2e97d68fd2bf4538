#pragma once

#include <string>

#include "app/earning/referral/ReferralPageState.h"
#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Opens the referral page on its tab; sounds as a tab switch. Unless told
// otherwise, the referral banner goes away for the session a moment later.
class UIButton_OpenReferralPage : public ButtonElement {
public:
    static constexpr double kHideBannerDelaySeconds = 0.25;

    // ---- designer data
    ReferralPageState* _uiState = nullptr;
    bool _onBack = false;
    ReferralPageTabType _tab = ReferralPageTabType::InviteFriends;
    bool _hideBannerAfterClick = true;

    std::string GetButtonSoundId() const override { return "tab_switch_sound"; }

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
