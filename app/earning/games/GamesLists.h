#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/records/backend/GameRank.h"
#include "app/records/remoteconfig/GameItemData.h"

namespace trelvik {

// What the home screen's game lists hold: the games to install, unlocked by
// the user's age, and the explore-more, trending and hyper selections, with
// the rank order and the sorting score they share. Refused consent lists the
// catalogue as it stands, with no scan and no status lists.
struct GamesLists {
    // The score of a section none of whose games is ranked.
    static constexpr float kUnsortedScore = 2147483648.0f;

    // Catalogue games without a maker package that are not suppressed as
    // uninstalled, and outdated installs not suppressed as installed; in
    // catalogue order.
    static std::vector<GameItemData> GetUninstalledGames();
    // Without given consent the game's own switch in "suppression_enabled";
    // with it, the status answer's suppress_if_uninstalled and the switch.
    static bool IsUninstallGameSuppressed(const std::string& bundleId);
    // Whole days from the first open to now; 0 when the first open is
    // unknown or in the future.
    static int DaysSinceFirstOpen();
    // The games whose unlock_after_days the user's age has reached.
    static std::vector<GameItemData> FilterGames(std::vector<GameItemData> games);

    // The explore-more games: the catalogue with refused consent, else the
    // unlocked games to install by `order`.
    static std::vector<GameItemData> ExploreMore();
    // The "trending_games" games, in catalogue order with refused consent,
    // else the unlocked games to install in the list's order.
    static std::vector<GameItemData> Trending();
    // The first catalogue game with refused consent; else the catalogue
    // games ranked Hyper, by rank, each once.
    static std::vector<GameItemData> Hyper();

    // Ascending by rank (an unranked game counts as 0), stable; unchanged
    // without a status answer that has game_ranks.
    static std::vector<GameItemData> OrderByRank(std::vector<GameItemData> games);
    // The status answer's rank entries of the games (each entry of a game
    // counts); empty without a status answer.
    static std::vector<GameRank> RanksOf(const std::vector<GameItemData>& games);
    // (smallest + largest rank) / 2 over the games' rank entries, or
    // kUnsortedScore when there are none.
    static float SortingScore(const std::vector<GameItemData>& games);
};

}  // namespace trelvik
