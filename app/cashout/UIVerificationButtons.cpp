/*
 * Holds the button handlers around the face check: accepting stores the consent and starts the
 * check with the current cashout's data, declining just leaves the screen, and the support button
 * opens help with a configured reason.
 */
#include "app/cashout/UIVerificationButtons.h"

#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/FaceTec.h"
#include "app/cashout/VerificationSupport.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"

namespace trelvik {

namespace {
void GoBack() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}
}  // namespace

void UIButton_StartVerification::OnButtonClick() {
    GoBack();
    // Stored before the check begins, so the consent stays remembered whatever the outcome of the
    // check.
    if (auto* storage = StorageSystem::Instance()) storage->storedVerificationPopupAccepted.SetValue(true);
    if (auto* commander = UICommander::Instance()) commander->ShowInGameLoading();
    auto* faceTec = FaceTec::Instance();
    auto* process = CashoutProcessSystem::Instance();
    if (!faceTec || !process) return;
    faceTec->StartLivenessCheck(process->GetProvider(), process->GetProviderName(), process->GetPayoutOptionType(),
                                process->GetPayoutCoins());
}

void UIButton_DeclineVerification::OnButtonClick() { GoBack(); }

std::string UIButton_VerificationFailedSupportButton::Reason() {
    auto* config = TR_RemoteConfigSystem::Instance();
    // Both the config system and its support data may be absent; either case gives an empty
    // reason.
    return config && config->support_data.value ? config->support_data.value->facetec_reason_key : std::string();
}

void UIButton_VerificationFailedSupportButton::OnButtonClick() { VerificationSupport::OpenSupportScreen(Reason()); }

}  // namespace trelvik
