#pragma once

#include "engine/scene/World.h"

namespace trelvik {

class InGameMessageController;

// The in-game message controller's designer data: the shared generic screen
// and popup it opens and the descriptions of the in-game message and the
// notifications reminder.
void WireInGameMessageController(engine::World& world, InGameMessageController& messages);

}  // namespace trelvik
