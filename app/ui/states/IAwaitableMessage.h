#pragma once

#include "engine/routines/Routine.h"

namespace trelvik {

// A message that shows itself when it has something to show and finishes
// when the user is done with it. Implementers open their states through
// TR_UISystem and wait on them; InGameMessageController runs the registered
// messages one after the other.
class IAwaitableMessage {
public:
    virtual ~IAwaitableMessage() = default;
    virtual engine::Routine ShowMessage() = 0;
};

}  // namespace trelvik
