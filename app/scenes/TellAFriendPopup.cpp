#include "app/scenes/TellAFriendPopup.h"

#include "app/scenes/PayoutScreenParts.h"
#include "app/scenes/ReferralScreens.h"
#include "app/scenes/SceneRects.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;

}  // namespace

void TellAFriendPopup::Build(engine::World& world, AppUIStates& states) {
    engine::Node* content =
        payout_screen_parts::StateCanvas(world, "TellAFriendPopup", states.tellAFriendPopup, {900, 1000});
    AddLabel(*Box(*content, "Title", {0.5f, 0.86f}, {760, 100}), 52, "tell_a_friend_title");
    // What the popup says and does between its title and its close button.
    ReferralScreens::TellAFriendContent(*content, states);
}

}  // namespace trelvik
