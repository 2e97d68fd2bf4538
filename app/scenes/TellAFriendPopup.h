#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"

namespace trelvik {

// The designer data of the tell-a-friend popup the rating prompts open after
// a cashout: its frame, its title and its close button around the content.
struct TellAFriendPopup {
    static void Build(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
