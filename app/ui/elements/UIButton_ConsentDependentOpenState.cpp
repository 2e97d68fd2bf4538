/*
 * Both buttons share one gate: with consent the state is activated, without it the dialog is
 * shown, and with no live consent object the click does nothing. The dialog is not told which
 * state was wanted.
 */
#include "app/ui/elements/UIButton_ConsentDependentOpenState.h"

#include "app/core/IConsentState.h"
#include "app/ui/states/UIStatePopup.h"

namespace trelvik {

namespace {
void OpenWhenConsented(UIStateBase* state, bool onBack) {
    auto* consent = IConsentState::Live();
    if (consent && consent->IsConsentGiven()) {
        if (state) state->Activate(onBack);
        return;
    }
    if (consent) consent->ShowConfirmationDialog();
}
}  // namespace

void UIButton_ConsentDependentOpenState::OnButtonClick() {
    OpenWhenConsented(_uiStatePopup, _onBack);
}

void UIButton_ConsentDependentOpenPopupState::OnButtonClick() {
    OpenWhenConsented(_uiStatePopup, _onBack);
}

}  // namespace trelvik
