/*
 * Runs the base close first, then queues a copy of the shown data's close callback, which itself
 * stays in the data.
 */
#include "app/ui/generic/UI_GenericPopup.h"

#include "app/ui/generic/UIGenericPopupState.h"

namespace trelvik {

void UI_GenericPopup::Deactivate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    UIBehaviour::Deactivate(onBack, newState, oldState);
    auto* state = dynamic_cast<UIGenericPopupState*>(ActiveState());
    if (!state || !state->Data.onClose) return;
    GetWorld().Routines().Delay(0, state->Data.onClose, this);
}

}  // namespace trelvik
