#pragma once

#include <string>

#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIStateBase;

// The consent screens count as in the consent kit's flow only while the app's
// systems are loaded (the tutorial system exists) and the user gets that flow.
bool TermsScreensInGdprMode();

// Accepts the terms. Logs `_gdprEventName` with "status" = `_gdprEventStatus`
// in the consent kit's flow, else `_nonGDPREventName` with "status" =
// "accepted"; on a screen reopened after consent was given it goes back one
// state; then it accepts.
class UI_TermsAcceptButton : public ButtonElement {
public:
    // ---- designer data
    std::string _nonGDPREventName;
    std::string _gdprEventName;
    std::string _gdprEventStatus;

protected:
    void OnButtonClick() override;
};

// Refuses on the terms screen: shown only in the consent kit's flow (refreshed
// each time its screen opens); a tap closes the terms screen and opens the
// deny-confirmation screen.
class UI_TermsRejectButton : public ButtonElement, public IUIBehaviourComponent {
public:
    // ---- designer data
    UIStateBase* _confirmDenialState = nullptr;

    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override { _uiBehaviour = engine::RefTo(behaviour); }
    void Activate() override;

protected:
    void OnButtonClick() override;

private:
    engine::Ref<UIBehaviour> _uiBehaviour;
};

// Confirms the refusal on the deny-confirmation screen: shown in the consent
// kit's flow, otherwise only where the kit reports an opt-out variant; while
// its screen is open it follows the consent system's changes. On a screen
// reopened after consent was refused it goes back one state; then it refuses.
class UI_TermsConfirmDenial : public ButtonElement, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override { _uiBehaviour = engine::RefTo(behaviour); }
    void Activate() override;
    void Deactivate() override;
    void Refresh();

protected:
    void OnButtonClick() override;
    void OnDestroy() override;

private:
    engine::Ref<UIBehaviour> _uiBehaviour;
    ConsentManagementSystem::StateSubscription _consentState;
};

}  // namespace trelvik
