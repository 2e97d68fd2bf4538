/*
 * Passes the click to the UI system; without an instance it does nothing.
 */
#include "app/ui/elements/UIButton_Back.h"

#include "app/ui/TR_UISystem.h"

namespace trelvik {

void UIButton_Back::OnButtonClick() {
    if (auto* system = TR_UISystem::Instance()) system->OnBack();
}

}  // namespace trelvik
