/*
 * Computes the home screen's game selections afresh on each call from the catalogue, the installed
 * packages, the remote config and the server's status answer; it keeps no state of its own.
 * ExploreMore and Trending start from GetUninstalledGames, which drops up-to-date installs and
 * suppressed games, and pass the result through FilterGames to remove games the user's age has not
 * unlocked. Hyper starts from the status ranks instead, and OrderByRank and SortingScore read
 * those same ranks. Under refused consent the three selections skip the scan, the suppression and
 * the ranks.
 */
#include "app/earning/games/GamesLists.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "app/backend/Server.h"
#include "app/core/IConsentState.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/earning/games/LocalGamesSystem.h"

namespace trelvik {

namespace {

bool ConsentGiven() {
    auto* consent = IConsentState::Live();
    return consent && consent->IsConsentGiven();
}

// Not the opposite of ConsentGiven: with no consent state, both return false. The lists then take
// their normal path, while uninstall suppression goes by the config switch alone.
bool ConsentRefused() {
    auto* consent = IConsentState::Live();
    return consent && consent->IsConsentRefused();
}

const StatusData* StatusAnswer() {
    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus()) return nullptr;
    // Points at the server's answer rather than a copy, so callers read it within their own call
    // and do not store it.
    return &*server->ResponseCheckStatus();
}

bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

bool SuppressionSwitch(const std::string& bundleId) {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config) return false;
    const auto& enabled = config->suppression_enabled.value;
    auto it = enabled.find(bundleId);
    return it != enabled.end() && it->second;
}

// The first rank entry of the game, or none.
const GameRank* FirstRank(const StatusData& status, const std::string& bundleId) {
    // Dereferences game_ranks unchecked; the caller must have tested that it is set, as
    // OrderByRank does.
    for (const auto& rank : *status.game_ranks)
        if (rank.bundle_id == bundleId) return &rank;
    return nullptr;
}

}  // namespace

bool GamesLists::IsUninstallGameSuppressed(const std::string& bundleId) {
    if (!ConsentGiven()) return SuppressionSwitch(bundleId);
    const StatusData* status = StatusAnswer();
    // Both sources must agree: a game the status answer lists stays visible while its switch is
    // off or absent.
    return status && Contains(status->suppress_if_uninstalled, bundleId) && SuppressionSwitch(bundleId);
}

std::vector<GameItemData> GamesLists::GetUninstalledGames() {
    auto* games = LocalGamesSystem::Instance();
    // A named empty list, so the reference below has something that outlives the loop when there
    // is no games system; the whole catalogue then counts as not installed.
    const std::vector<InstalledAppData> none;
    const auto& installed = games ? games->halvoricAppsInstalled : none;
    std::vector<GameItemData> listed;
    for (auto& game : LocalGamesSystem::Catalogue()) {
        auto app = std::find_if(installed.begin(), installed.end(),
                                [&](const InstalledAppData& package) { return package.bundle_id == game.bundle_id; });
        // An installed game is kept only as an update offer. With min_supported_version 120,
        // version 110 is listed unless suppressed as installed, and version 120 is left out.
        const bool keep = app == installed.end()
                              ? !IsUninstallGameSuppressed(game.bundle_id)
                              : app->version < game.min_supported_version &&
                                    !LocalGamesSystem::IsInstalledGameSuppressed(game.bundle_id);
        if (keep) listed.push_back(std::move(game));
    }
    return listed;
}

int GamesLists::DaysSinceFirstOpen() {
    auto* server = Server::Instance();
    if (!server || !server->FirstOpenTimestampUtc()) return 0;
    const auto elapsed = Server::SynchedTimeUtcNow() - *server->FirstOpenTimestampUtc();
    // Partial days are cut off: 47 hours give 1 day. The cap is applied before the cast, so a huge
    // span cannot overflow the int.
    const auto days = std::chrono::duration_cast<std::chrono::hours>(elapsed).count() / 24;
    return days < 0 ? 0 : static_cast<int>(std::min<long long>(days, 1 << 30));
}

std::vector<GameItemData> GamesLists::FilterGames(std::vector<GameItemData> games) {
    const int days = DaysSinceFirstOpen();
    // The unlock day itself counts: on day 3 a game with unlock_after_days 3 stays and one with 4
    // goes.
    std::erase_if(games, [days](const GameItemData& game) { return days < game.unlock_after_days; });
    return games;
}

std::vector<GameItemData> GamesLists::ExploreMore() {
    if (ConsentRefused()) return LocalGamesSystem::Catalogue();
    auto games = FilterGames(GetUninstalledGames());
    // Stable, so games that share an `order` value keep their catalogue order.
    std::stable_sort(games.begin(), games.end(),
                     [](const GameItemData& a, const GameItemData& b) { return a.order < b.order; });
    return games;
}

std::vector<GameItemData> GamesLists::Trending() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || config->trending_games.value.empty()) return {};
    const auto& trending = config->trending_games.value;
    const auto inList = [&](const GameItemData& game) {
        return std::find(trending.begin(), trending.end(), game.bundle_id) != trending.end();
    };
    std::vector<GameItemData> games;
    if (ConsentRefused()) {
        for (auto& game : LocalGamesSystem::Catalogue())
            if (inList(game)) games.push_back(std::move(game));
        return games;
    }
    auto unlocked = FilterGames(GetUninstalledGames());
    // Walking the configured ids, not the games, gives the result the config's order. An id that
    // is not among the unlocked games is skipped and a repeated one is taken once: {c, a, c} gives
    // c, a.
    for (const auto& id : trending) {
        auto game = std::find_if(unlocked.begin(), unlocked.end(),
                                 [&](const GameItemData& candidate) { return candidate.bundle_id == id; });
        const bool taken = std::any_of(games.begin(), games.end(),
                                       [&](const GameItemData& listed) { return listed.bundle_id == id; });
        if (game != unlocked.end() && !taken) games.push_back(*game);
    }
    return games;
}

std::vector<GameItemData> GamesLists::Hyper() {
    if (ConsentRefused()) {
        auto catalogue = LocalGamesSystem::Catalogue();
        // The size test also keeps an empty catalogue empty, where resize(1) would add a blank
        // game.
        if (catalogue.size() > 1) catalogue.resize(1);
        return catalogue;
    }
    const StatusData* status = StatusAnswer();
    if (!status || !status->game_ranks || status->game_ranks->empty()) return {};
    std::vector<GameRank> ranks;
    for (const auto& rank : *status->game_ranks)
        if (rank.state == GameRankState::Hyper && rank.app_type == AppType::Game) ranks.push_back(rank);
    // Sorting comes before the duplicate check below, so a game with hyper entries at ranks 5 and
    // 2 takes its place at 2.
    std::stable_sort(ranks.begin(), ranks.end(), [](const GameRank& a, const GameRank& b) { return a.rank < b.rank; });
    std::vector<GameItemData> games;
    std::set<std::string> seen;
    for (const auto& rank : ranks) {
        if (!seen.insert(rank.bundle_id).second) continue;
        // A ranked game that the catalogue lacks is dropped. Neither installation nor unlock age
        // is tested on this path.
        if (auto game = LocalGamesSystem::FindGame(rank.bundle_id)) games.push_back(std::move(*game));
    }
    return games;
}

std::vector<GameItemData> GamesLists::OrderByRank(std::vector<GameItemData> games) {
    const StatusData* status = StatusAnswer();
    if (!status || !status->game_ranks) return games;
    const auto rankOf = [status](const GameItemData& game) {
        const GameRank* rank = FirstRank(*status, game.bundle_id);
        // With ranks counted from 1, an unranked game therefore leads the list. If a game has
        // several entries, the first in the answer decides, even when a later one is lower.
        return rank ? rank->rank : 0;
    };
    std::stable_sort(games.begin(), games.end(),
                     [&](const GameItemData& a, const GameItemData& b) { return rankOf(a) < rankOf(b); });
    return games;
}

std::vector<GameRank> GamesLists::RanksOf(const std::vector<GameItemData>& games) {
    const StatusData* status = StatusAnswer();
    if (!status || !status->game_ranks) return {};
    std::vector<GameRank> ranks;
    // Looping over the entries rather than the games keeps the answer's order and keeps repeated
    // entries of one game.
    for (const auto& rank : *status->game_ranks)
        if (std::any_of(games.begin(), games.end(),
                        [&](const GameItemData& game) { return game.bundle_id == rank.bundle_id; }))
            ranks.push_back(rank);
    return ranks;
}

float GamesLists::SortingScore(const std::vector<GameItemData>& games) {
    const auto ranks = RanksOf(games);
    // Leaves early because the minmax iterators of an empty list must not be dereferenced.
    if (ranks.empty()) return kUnsortedScore;
    const auto [smallest, largest] = std::minmax_element(
        ranks.begin(), ranks.end(), [](const GameRank& a, const GameRank& b) { return a.rank < b.rank; });
    // Only the extremes matter: ranks 1, 4 and 10 give 5.5, whatever lies between them.
    return (static_cast<float>(smallest->rank) + static_cast<float>(largest->rank)) / 2.0f;
}

}  // namespace trelvik
