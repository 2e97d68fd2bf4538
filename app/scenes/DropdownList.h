#pragma once

#include "app/ui/forms/UI_DropdownInput.h"
#include "engine/ui/Color.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The list of a drop-down field's choices: below the field, drawn by a
// canvas of its own, masked and laid out top to bottom; wired into the view.
void AddDropdownList(engine::Node& field, UI_DropdownInput& view, engine::Color color);

}  // namespace trelvik
