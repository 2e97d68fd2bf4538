/*
 * The click turns the loading display on and the link callback turns it off; the link itself is
 * not used here.
 */
#include "app/earning/referral/UIButton_Invite.h"

#include "app/earning/referral/ReferralInviteLink.h"

namespace trelvik {

void UIButton_Invite::OnButtonClick() {
    ShowLinkLoading(_circlesLoadingAnimation, _textObject, true);
    // The link can arrive after the button is destroyed; Get then gives null.
    engine::Ref<UIButton_Invite> self = engine::RefTo(this);
    ReferralShare::ShareInvite({GetText1Key(), GetText2Key()}, [self](const std::string& link) {
        if (auto* button = self.Get()) button->OnLinkReceived(link);
    });
}

void UIButton_Invite::OnLinkReceived(const std::string&) { ShowLinkLoading(_circlesLoadingAnimation, _textObject, false); }

}  // namespace trelvik
