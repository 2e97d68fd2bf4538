#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cashout/CashoutStates.h"
#include "app/cashout/inputs/UI_PaymentProviderInput.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/forms/UI_FormButton.h"
#include "app/ui/localization/LocalizedTextBase.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutElement.h"

namespace trelvik {

// The widgets of the cashout data screen around its inputs. Those that
// follow the chosen payout option read the screen's data on activation and
// again each time the provider drop-down changes it, while active.

// The payout option the screen's data holds, or none.
const PayoutOptionData* CashoutDataOption(const UIStateCashoutData* state);

// Follows the provider drop-down while active: runs `apply` on every change.
class CashoutDataDropdownFollower {
public:
    void Follow(UI_PaymentProviderInput* input, std::function<void()> apply);
    void Stop() { _changed.Reset(); }

private:
    engine::ScopedSubscription _changed;
};

// The screen's continue button: interactable while every field has a value;
// once the form validated, a funnel step and the cashout goes on with the
// screen's data.
class UI_CashoutContinueButton : public UI_FormButton {
protected:
    void OnSubmit() override;
};

// The legal text: the general disclaimer until an option is chosen, the
// provider's own text once one is.
class UI_CashoutDataLegalTextToggler : public UIBehaviourComponent {
public:
    // ---- designer data
    UIStateCashoutData* _cashoutDataState = nullptr;
    engine::Ref<UI_PaymentProviderInput> _paymentProviderInput;
    engine::Ref<engine::SceneObject> _disclaimerTextContainer;
    engine::Ref<engine::SceneObject> _providerTextContainer;

    void Activate() override;
    void Deactivate() override;

private:
    void Apply();
    CashoutDataDropdownFollower _follower;
};

// The chosen option's terms as rich text. On the frame after a change its
// layout height becomes the text's own, capped at the height it started
// with, so long terms scroll inside it instead of growing the form.
class UIText_CashoutDataProviderDescription : public TextElementBehaviour {
public:
    // ---- designer data
    UIStateCashoutData* _cashoutDataState = nullptr;
    engine::Ref<UI_PaymentProviderInput> _paymentProviderInput;
    engine::Ref<engine::LayoutElement> _layoutElement;

    void Activate() override;
    void Deactivate() override;
    void UpdateView() override;
    float StartPreferredHeight() const { return _startPreferredHeight; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float _startPreferredHeight = -1;
    std::optional<std::uint64_t> _heightDueAfterFrame;
    CashoutDataDropdownFollower _follower;
};

// The e-mail field's label for the chosen option: Amazon's or PayPal's own
// wording, else "E-mail".
class UI_CashoutEmailPlaceholder : public LocalizedTextBase {
public:
    // ---- designer data
    UIStateCashoutData* _cashoutDataState = nullptr;
    engine::Ref<UI_PaymentProviderInput> _paymentProviderInput;
    std::string _paypalEmailInputKey = "paypal_email_input";
    std::string _amazonEmailInputKey = "amazon_email_input";
    std::string _emailKey = "email_input";

    void Activate() override;
    void Deactivate() override;
    void ApplyLocalization() override;

    // The label for an option's brand ("" without an option): Amazon's
    // wording, else PayPal's, else the capitalised plain one.
    static std::string TextFor(const std::string& brandName, const std::string& paypalKey,
                               const std::string& amazonKey, const std::string& emailKey);

private:
    CashoutDataDropdownFollower _follower;
};

// The e-mail of the PayPal account signed in with; follows the stored
// e-mails while active (the sign-in writes them).
class UI_PaypalEmailText : public TextElementBehaviour {
public:
    void Activate() override;
    void Deactivate() override;
    void UpdateView() override;

private:
    engine::ScopedSubscription _emailsChanged;
};

// Shows its targets (the provider field) only when the screen lets the user
// pick the provider.
class UI_CashoutDonationObjectToggler : public UIBehaviourComponent {
public:
    // ---- designer data
    UIStateCashoutData* _stateCashoutData = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> _targets;

    void Activate() override;
};

// The wording of a donation or of a payout. A screen opened for a donation
// without an option (the provider field hidden) counts as a donation.
class UI_CashoutDonationText : public TextElementBehaviour {
public:
    // ---- designer data
    UIStateCashoutData* _stateCashoutData = nullptr;
    std::string _donationKey = "cashout_data_donation_info";
    std::string _notDonationKey = "cashout_data_info";

    void UpdateView() override;
    static bool IsDonation(const CashoutDataPopupData& data);
};

// The age and title fields, shown only when the remote configuration asks
// for them.
class UI_CashoutAgeGenderView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _ageField;
    engine::Ref<engine::SceneObject> _genderField;

    void Activate() override;
};

// The developer console's button that ends the PayPal sign-in.
class UI_DevConsole_ResetPaypalLogin : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
