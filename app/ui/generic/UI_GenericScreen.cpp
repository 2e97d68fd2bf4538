/*
 * Runs the base close, then moves the close callback out of the record, so that
 * UIGenericScreenState::Reopen finds none left to run after a real close.
 */
#include "app/ui/generic/UI_GenericScreen.h"

#include <utility>

#include "app/ui/generic/UIGenericScreenState.h"

namespace trelvik {

void UI_GenericScreen::Deactivate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    UIBehaviour::Deactivate(onBack, newState, oldState);
    auto* state = dynamic_cast<UIGenericScreenState*>(ActiveState());
    if (!state) return;
    if (auto onClose = std::exchange(state->Data.onClose, nullptr))
        GetWorld().Routines().Delay(0, std::move(onClose), this);
}

}  // namespace trelvik
