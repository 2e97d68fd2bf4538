#include "app/cashout/UI_ProfileDataContinueButton.h"

#include "app/cashout/CashoutProcessSystem.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

void UI_ProfileDataContinueButton::OnSubmit() {
    if (auto* process = CashoutProcessSystem::Instance()) process->OnClickedProfileDataContinueButton();
}

void UI_VoucherUseLaterButton::OnButtonClick() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    if (auto* process = CashoutProcessSystem::Instance()) process->OnVoucherRedeemPopupClosed();
}

}  // namespace trelvik
