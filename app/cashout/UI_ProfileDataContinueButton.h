#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/forms/UI_FormButton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The continue button of the profile-data screen and popup: once the form
// validated, the cashout goes on.
class UI_ProfileDataContinueButton : public UI_FormButton {
protected:
    void OnSubmit() override;
    // A funnel step (logged once over the app's life).
    void OnAllFieldsFilled() override;
};

// The cash-out button of the provider-option popup: confirms the option.
class UIButton_ConfirmCashout : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// The provider-option popup's title: the brand of the chosen option or vendor.
class UI_ProviderOptionTitle : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;

    void Activate() override;
};

}  // namespace trelvik
