#pragma once

#include <string>
#include <vector>

#include "app/cashout/CashoutStates.h"
#include "app/ui/forms/UI_DropdownInputController.h"
#include "app/ui/forms/UI_Input.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIGenericPopupState;

// The payment provider of the classic cashout data screen: the payout
// options of the last status answer (no donations); an option whose minimum
// is above the cash value is listed but cannot be chosen. The choice becomes
// the screen's payout option.
class UI_PaymentProviderInput : public UI_DropdownInputController {
public:
    static constexpr const char* kComingSoonPaypal = "Paypal (coming soon)";

    // ---- designer data
    UIGenericPopupState* _genericPopupState = nullptr;
    engine::Ref<UI_Input> _emailInput;
    UIStateCashoutData* _cashoutDataState = nullptr;

    engine::Event<> OnDropdownValueChanged;

    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override;
    void SetDefaultValue() override {}
    std::vector<DropdownElement> GetElements() const override;

private:
    void ShowMinimumPopup(float minimum) const;

    std::string _value;
};

}  // namespace trelvik
