#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the forced feedback popup: the game the feedback is
// about (a drop-down of the installed games), two text fields and the
// continue button that closes it once all three have a value; and the
// feedback system with its popup.
struct FeedbackPopup {
    static void AddSystem(engine::World& world, AppUIStates& states);
    static engine::Node* Build(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
