#pragma once

#include <string>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/widgets/CirclesLoadingAnimation.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// While a link is awaited the loading circles turn in place of `idle` (a
// label, an icon); after it, `idle` is back.
void ShowLinkLoading(const engine::Ref<CirclesLoadingAnimation>& animation, const engine::Ref<engine::Node>& idle,
                     bool loading);

// The invite link with its copy button: shows each new link once the
// referral system exists; a tap logs "copy_invite_link_clicked", turns the
// loading circles instead of the copy icon until the link is in, and puts
// the link on the clipboard.
class UI_ButtonCopyReferralCode : public ButtonElement {
public:
    // ---- designer data
    engine::Ref<engine::Text> _linkText;
    engine::Ref<CirclesLoadingAnimation> _circlesLoadingAnimation;
    engine::Ref<engine::Node> _copyIcon;

    void OnLinkReceived(const std::string& link);

protected:
    void Start() override;
    void OnButtonClick() override;

private:
    engine::Routine SubscribeWhenReady();

    engine::ScopedSubscription _linkUpdated;
};

// Keeps a button from being tapped while an invite-link request runs.
class UI_ReferralLinkInteractableBehaviour : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Button> _button;

    void Activate() override;
    void Deactivate() override;

private:
    engine::ScopedSubscription _linkRequested;
};

}  // namespace trelvik
