/*
 * Leaves the current screen before asking for the second layer; either step is skipped when its
 * system does not exist.
 */
#include "app/trust/UI_TermsReviewButton.h"

#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

void UI_TermsReviewButton::OnButtonClick() {
    if (auto* system = TR_UISystem::Instance()) system->OnBack();
    if (auto* consent = ConsentManagementSystem::Instance()) consent->ShowSecondLayer();
}

}  // namespace trelvik
