#pragma once

#include <string>

#include "app/cashout/ProviderOptionData.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/localization/LocalizedTextBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The widgets of the provider-option popup. Each reads the option of the
// popup it sits on when the popup opens.
struct ProviderOptionPopup {
    // The data of the popup the component sits on, or null.
    static const ProviderOptionData* DataOf(const IUIBehaviourComponent& component);
    // A sponsored option asks for a PayPal sign-in: it says so, or its brand
    // is PayPal.
    static bool RequiresPaypal(const PayoutOptionData& option);
    // Signed in with PayPal for the option: an e-mail stored under its id
    // and the sign-in flag set.
    static bool PaypalSignedIn(const PayoutOptionData& option);
};

// Which of the popup's button containers shows: a voucher's, a sponsored
// option's, or PayPal's sign-in or signed-in one.
class UI_ProviderOptionButtonsView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _nonSponsoredContainer;
    engine::Ref<engine::SceneObject> _sponsoredContainer;
    engine::Ref<engine::SceneObject> _paypalLoginContainer;
    engine::Ref<engine::SceneObject> _paypalLoggedInContainer;

    void Activate() override;
};

// What the user gets: the voucher's discount, or the cash value.
class UI_ProviderOptionCashLabel : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _cashLabelText;
    engine::Ref<engine::SceneObject> _cashLabelGiftIcon;

    void Activate() override;
};

// What it costs: the voucher's fee, or all the coins for a sponsored option,
// in the text of "cost_amount".
class UI_ProviderOptionCost : public TextElementBehaviour {
public:
    static constexpr const char* kKey = "cost_amount";
    void UpdateView() override;
};

// The e-mail field's label: Amazon's or PayPal's own wording, else "E-mail".
class UI_ProviderOptionEmailPlaceholder : public LocalizedTextBase {
public:
    // ---- designer data
    std::string _paypalEmailInputKey = "paypal_email_input";
    std::string _amazonEmailInputKey = "amazon_email_input";
    std::string _emailKey = "email_input";

    void ApplyLocalization() override;
};

// The option's logo.
class UI_ProviderOptionLogo : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<UI_DownloadedTexture> _image;

    void Activate() override;
};

// The voucher's short description, or the sponsored option's reward name.
class UI_ProviderOptionShortDescription : public TextElementBehaviour {
public:
    void UpdateView() override;
};

// The voucher's terms as they stand, or the sponsored option's short
// description (its terms when that is empty) as rich text.
class UI_ProviderOptionTerms : public TextElementBehaviour {
public:
    void UpdateView() override;
};

// The provider's link.
class UI_ProviderOptionUrl : public TextElementBehaviour {
public:
    void UpdateView() override;
};

// The popup's cash-out buttons: a funnel step, then the cashout goes on.
class UIButton_ProviderOptionCashout : public ButtonElement {
protected:
    void OnButtonClick() override;
};
class UIButton_CashoutPaypal : public UIButton_ProviderOptionCashout {};

// The PayPal sign-in button of an option that asks for it.
class UIButton_PaypalLogin : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
