/*
 * A click without a UI system does nothing; without a home state it still closes the popups.
 */
#include "app/ui/home/UI_HomeScreenButton.h"

#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

void UI_HomeScreenButton::OnButtonClick() {
    auto* system = TR_UISystem::Instance();
    if (!system) return;
    system->CloseAllPopups();
    if (auto* home = system->HomeState()) home->Activate(true);
}

}  // namespace trelvik
