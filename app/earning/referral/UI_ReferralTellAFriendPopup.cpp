/*
 * One check, made on activation and again at each tap, decides both whether the tip shows and
 * whether the button opens the invite tab or shares a message.
 */
#include "app/earning/referral/UI_ReferralTellAFriendPopup.h"

#include "app/earning/referral/ReferralShare.h"
#include "app/earning/referral/ReferralSystem.h"
#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

bool UI_ReferralTellAFriendPopup::OpensPage() {
    auto* referral = ReferralSystem::Instance();
    return referral && referral->IsFeatureUnlocked() && referral->CanInviteFriends();
}

void UI_ReferralTellAFriendPopup::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* button = _actionButton.Get()) _actionClick = button->onClick.SubscribeScoped([this] { OnAction(); });
    if (auto* tip = _referralTipObject.Get()) tip->SetActive(OpensPage());
}

void UI_ReferralTellAFriendPopup::Deactivate() {
    _actionClick.Reset();
    UIBehaviourComponent::Deactivate();
}

void UI_ReferralTellAFriendPopup::OnAction() {
    // Asked afresh, because the answer may have changed since Activate set the tip.
    if (OpensPage()) {
        if (_referralState) _referralState->Activate(ReferralPageTabType::InviteFriends, false);
        // A user who may invite never goes on to sharing, even when no page state is set.
        return;
    }
    PlayButtonSound("default_button_sound");
    ReferralShare::ShareInvite({_shareText1, _shareText2});
}

}  // namespace trelvik
