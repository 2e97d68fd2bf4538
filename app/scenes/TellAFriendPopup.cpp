#include "app/scenes/TellAFriendPopup.h"

#include "app/scenes/PayoutScreenParts.h"
#include "app/scenes/SceneRects.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;

// What the popup says between its title and its close button.
void AddContent(engine::Node& content) {
    AddLabel(*Box(content, "Info", {0.5f, 0.55f}, {760, 200}), 34, "tell_a_friend_info");
}

}  // namespace

void TellAFriendPopup::Build(engine::World& world, AppUIStates& states) {
    engine::Node* content =
        payout_screen_parts::StateCanvas(world, "TellAFriendPopup", states.tellAFriendPopup, {900, 1000});
    AddLabel(*Box(*content, "Title", {0.5f, 0.86f}, {760, 100}), 52, "tell_a_friend_title");
    AddContent(*content);
}

}  // namespace trelvik
