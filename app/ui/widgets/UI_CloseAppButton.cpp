/*
 * A click asks the button's world to quit.
 */
#include "app/ui/widgets/UI_CloseAppButton.h"

#include "engine/scene/World.h"

namespace trelvik {

void UI_CloseAppButton::OnButtonClick() { GetWorld().Quit(); }

}  // namespace trelvik
