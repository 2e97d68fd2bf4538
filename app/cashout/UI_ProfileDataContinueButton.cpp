/*
 * Forwards the profile form's submit and the popup's cash-out click to CashoutProcessSystem, and
 * reads the popup's title from the option state that system holds. Without the system, the clicks
 * do nothing.
 */
#include "app/cashout/UI_ProfileDataContinueButton.h"

#include "app/cashout/CashoutProcessSystem.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

void UI_ProfileDataContinueButton::OnSubmit() {
    if (auto* process = CashoutProcessSystem::Instance()) process->OnClickedProfileDataContinueButton();
}

void UI_ProfileDataContinueButton::OnAllFieldsFilled() { FunnelEvents::TryLogFunnelEvent("profile_filled_in"); }

void UIButton_ConfirmCashout::OnButtonClick() {
    if (auto* process = CashoutProcessSystem::Instance()) process->ConfirmCashout();
}

void UI_ProviderOptionTitle::Activate() {
    UIBehaviourComponent::Activate();
    auto* process = CashoutProcessSystem::Instance();
    auto* text = _text.Get();
    // Returning here leaves the title as it was, whereas a state without a provider clears it
    // below.
    if (!process || !text || !process->_providerOptionState) return;
    const auto& provider = process->_providerOptionState->Data.provider;
    text->text = provider ? provider->BrandName() : std::string();
}

}  // namespace trelvik
