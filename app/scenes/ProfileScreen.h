#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the profile screen: the user's name and payout
// e-mail, the user id that copies itself, the buttons to the profile data,
// the maximise-earnings screen and the language picker, the support entry,
// the FAQ, and the consent form with its button to the consent kit; and the
// button on the home screen's navigation bar that opens the screen.
struct ProfileScreen {
    static engine::Node* Build(engine::World& world, AppUIStates& states);
    // "ProfileButton" on the home screen's navigation bar, right of the home button.
    static engine::Node* AddHomeButton(engine::Node& homeContent, AppUIStates& states);
};

}  // namespace trelvik
