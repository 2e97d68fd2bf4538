#pragma once

#include <string>

#include "app/earning/referral/ReferralShare.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/widgets/CirclesLoadingAnimation.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// Shares the user's invite link (the store link when the user may not
// invite): the loading circles turn instead of the label until the link is in.
class UIButton_Invite : public ButtonElement {
public:
    // ---- designer data
    engine::Ref<CirclesLoadingAnimation> _circlesLoadingAnimation;
    engine::Ref<engine::Node> _textObject;
    std::string _shareText1;
    std::string _shareText2;

    const std::string& GetText1Key() const { return _shareText1; }
    const std::string& GetText2Key() const { return _shareText2; }

    void OnLinkReceived(const std::string& link);

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
