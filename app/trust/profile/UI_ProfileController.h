#pragma once

#include <vector>

#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

class UIStateBase;

// The profile screen's behaviour: it opens like any screen. It names the
// parts a build for another platform swaps and the FAQ entry.
class UI_ProfileController : public UIBehaviour {
public:
    // ---- designer data
    std::vector<engine::Ref<engine::Node>> _platformDependentObjects;
    engine::Ref<engine::Node> _faq;
};

// Opens the profile data: the popup when voucher payouts are on, else the screen.
class UI_ProfileDataButton : public ButtonElement {
public:
    // ---- designer data
    UIStateBase* _profileDataState = nullptr;
    UIStateBase* _profileDataPopupState = nullptr;

protected:
    void OnButtonClick() override;
};

// Opens the maximise-earnings screen.
class UI_ProfileMaximizeEarningsButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// The payout e-mail: the first non-empty one of the stored payout-provider
// e-mails, in the order of their option ids (-1, the e-mail tied to no
// option, first); empty when there is none.
class UI_ProfileUserInfoText : public TextElementBehaviour {
public:
    void UpdateView() override;
    static std::string UserInfo();
};

// The user's name: empty without a stored full name, the full name alone
// without a stored title, else the translated title, a blank and the name.
class UI_ProfileUserNameText : public TextElementBehaviour {
public:
    void UpdateView() override;
    static std::string UserName();
};

}  // namespace trelvik
