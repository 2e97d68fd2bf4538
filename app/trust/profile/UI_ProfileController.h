#pragma once

#include <string>
#include <vector>

#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

class StorageSystem;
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

// A text of the profile that follows what is stored: filled when the screen
// opens and again on every change of its stored values while it is open.
class UI_ProfileStoredText : public TextElementBehaviour {
public:
    void Activate() override;
    void Deactivate() override;
    void UpdateView() override;

protected:
    virtual std::string CurrentText() const = 0;
    // The change events of the stored values the text is made of.
    virtual std::vector<engine::Event<>*> WatchedValues(StorageSystem& storage) const = 0;

private:
    std::vector<engine::ScopedSubscription> _watching;
};

// The payout e-mail: the first non-empty one of the stored payout-provider
// e-mails, in the order of their option ids (-1, the e-mail tied to no
// option, first); empty when there is none.
class UI_ProfileUserInfoText : public UI_ProfileStoredText {
public:
    static std::string UserInfo();

protected:
    std::string CurrentText() const override { return UserInfo(); }
    std::vector<engine::Event<>*> WatchedValues(StorageSystem& storage) const override;
};

// The user's name: empty without a stored full name, the full name alone
// without a stored title, else the translated title, a blank and the name.
class UI_ProfileUserNameText : public UI_ProfileStoredText {
public:
    static std::string UserName();

protected:
    std::string CurrentText() const override { return UserName(); }
    std::vector<engine::Event<>*> WatchedValues(StorageSystem& storage) const override;
};

}  // namespace trelvik
