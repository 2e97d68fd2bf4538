#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

class GameEntry;
class SectionSorter;

// The designer data of the maker's games: the games system, the install
// popup and the tile of one game.
struct AppGamesScreens {
    // The games system, wired to the install popup's state.
    static void GamesSystem(engine::World& world, AppUIStates& states);
    static engine::Node* InstallPopup(engine::World& world, AppUIStates& states);
    // One game's tile under the parent: picture, title, description and
    // coin-speed badge over a button that taps the entry.
    static GameEntry& GameEntryTile(engine::Node& parent, const std::string& name);
    // The home screen's game lists (played, hyper, explore more, trending)
    // in a column of the scrolled home content, `top` below its top, each
    // sorted among the home sections by the sorter.
    static void HomeSections(engine::Node& scrolled, float top, SectionSorter& sorter);
    // The room the column takes in the home content.
    static float HomeSectionsHeight();
    // The notifications pre-prompt of one version, its texts
    // "notification_preprompt_<version>_title" and "..._info".
    static engine::Node* NotificationPrePrompt(engine::World& world, UIStatePopup& state, int version);
};

}  // namespace trelvik
