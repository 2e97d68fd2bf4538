#pragma once

#include <string>

#include "app/earning/referral/ReferralPageState.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The tell-a-friend popup's action: a user who may invite a friend is taken
// to the referral page (and sees the tip about it); any other user shares
// the store link with a message of their earnings.
class UI_ReferralTellAFriendPopup : public UIBehaviourComponent {
public:
    // ---- designer data
    std::string _shareText1;
    std::string _shareText2;
    ReferralPageState* _referralState = nullptr;
    engine::Ref<engine::Button> _actionButton;
    engine::Ref<engine::Node> _referralTipObject;

    void Activate() override;
    void Deactivate() override;

    // The action as a tap on the button runs it.
    void OnAction();

private:
    static bool OpensPage();

    engine::ScopedSubscription _actionClick;
};

}  // namespace trelvik
