/*
 * Activates the configured state or popup on a click and hands on its back flag; an unset target
 * is ignored.
 */
#include "app/ui/elements/UIButton_OpenState.h"

#include "app/ui/states/UIStatePopup.h"

namespace trelvik {

void UIButton_OpenState::OnButtonClick() {
    if (_uiState) _uiState->Activate(_onBack);
}

void UIButton_OpenPopupState::OnButtonClick() {
    if (_uiStatePopup) _uiStatePopup->Activate(_onBack);
}

}  // namespace trelvik
