#pragma once

#include <memory>

#include "engine/routines/Routine.h"

namespace trelvik {

class UIStateBase;

// Waits for a popup a message has opened: until its close handler has set
// the flag, or, from the frame after the opening on, until the popup's state
// is not the active one (it never opened, or something else replaced it),
// so a message never holds the message runner forever.
struct PopupWait {
    static engine::Routine UntilClosed(std::shared_ptr<bool> closed, const UIStateBase* state);
};

}  // namespace trelvik
