#pragma once

#include "app/ui/elements/ButtonElement.h"
#include "app/ui/forms/UI_FormButton.h"

namespace trelvik {

// The continue button of the profile-data screen and popup: once the form
// validated, the cashout goes on.
class UI_ProfileDataContinueButton : public UI_FormButton {
protected:
    void OnSubmit() override;
};

// The use-later button of a newly bought voucher's redeem popup: closes the
// popup and hands back to the cashout.
class UI_VoucherUseLaterButton : public ButtonElement {
protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
