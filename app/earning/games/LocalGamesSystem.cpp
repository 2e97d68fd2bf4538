/*
 * Builds the played-games list from two sources, the remote catalogue and the last scan of
 * installed packages, and sends the user on to a game or to its install popup. CheckAppsInstalled
 * replaces the scan result; the queries read that snapshot, so a package added later is not seen
 * until the next scan. OpenStoreOrGame picks the way out: OpenGame for an installed game, else the
 * install popup, whose button ends in InstallGameAndroid. Both ways store a timestamp, by which
 * GetInstalledGames orders the list unless remote configuration asks for ranks.
 */
#include "app/earning/games/LocalGamesSystem.h"

#include <algorithm>
#include <string>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/core/IConsentState.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/earning/games/InstallPopupController.h"
#include "app/earning/games/InstalledGamesUtility.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik {

namespace {

// Not the opposite of ConsentGiven: without a live consent state both are false. The played-games
// list is then still shown, while the install button uses the plain store page.
bool ConsentRefused() {
    auto* consent = IConsentState::Live();
    return consent && consent->IsConsentRefused();
}

bool ConsentGiven() {
    auto* consent = IConsentState::Live();
    return consent && consent->IsConsentGiven();
}

// The pointer leads into the server's own answer, so use it at once and do not keep it across a
// later status check.
const StatusData* StatusAnswer() {
    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus()) return nullptr;
    return &*server->ResponseCheckStatus();
}

// −1 without a status answer or ranks (neutral), the game's rank when ranked,
// else after every ranked game.
int RankOf(const std::string& bundleId) {
    const StatusData* status = StatusAnswer();
    if (!status || !status->game_ranks) return -1;
    for (const auto& rank : *status->game_ranks)
        if (rank.bundle_id == bundleId) return rank.rank;
    // The largest int, so an unranked game sorts behind the ranked ones.
    return LocalGamesSystem::kUnrankedGame;
}

}  // namespace

std::vector<GameItemData> LocalGamesSystem::Catalogue() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->gaming_apps_data.value) return {};
    // Returns a copy, so callers may move from or keep the games after the configuration changes.
    return config->gaming_apps_data.value->gameApps;
}

// Scans the catalogue from the front, so with a duplicate bundle id the first entry wins. The
// result is a copy, as the list from Catalogue() ends with the loop.
std::optional<GameItemData> LocalGamesSystem::FindGame(const std::string& bundleId) {
    for (auto& game : Catalogue())
        if (game.bundle_id == bundleId) return game;
    return std::nullopt;
}

void LocalGamesSystem::CheckAppsInstalled() { halvoricAppsInstalled = InstalledGamesUtility::GetInstalledGames(); }

bool LocalGamesSystem::IsGameInstalled(const GameItemData& game) const {
    return std::any_of(halvoricAppsInstalled.begin(), halvoricAppsInstalled.end(),
                       [&](const InstalledAppData& app) { return app.bundle_id == game.bundle_id; });
}

// Together with IsUpdate this splits the installed catalogue games by version: with a
// min_supported_version of 5, version 5 is valid and version 4 is an update. A package outside the
// catalogue is never valid.
bool LocalGamesSystem::IsInstallValid(const InstalledAppData& app) {
    auto game = FindGame(app.bundle_id);
    return game && app.version >= game->min_supported_version;
}

bool LocalGamesSystem::IsUpdate(const GameItemData& game) const {
    return std::any_of(halvoricAppsInstalled.begin(), halvoricAppsInstalled.end(), [&](const InstalledAppData& app) {
        return app.bundle_id == game.bundle_id && app.version < game.min_supported_version;
    });
}

// Both sides must agree: the status answer names the game and the configuration maps it to true. A
// missing answer, configuration or map entry leaves the game visible.
bool LocalGamesSystem::IsInstalledGameSuppressed(const std::string& bundleId) {
    const StatusData* status = StatusAnswer();
    if (!status || !status->suppress_if_installed) return false;
    const auto& suppressed = *status->suppress_if_installed;
    if (std::find(suppressed.begin(), suppressed.end(), bundleId) == suppressed.end()) return false;
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config) return false;
    const auto& enabled = config->suppression_enabled.value;
    auto it = enabled.find(bundleId);
    return it != enabled.end() && it->second;
}

// Filters the scan down to valid, unsuppressed catalogue games, then sorts by one of two keys.
// Both sorts fall back to the catalogue's order field and are stable, so games equal in both keep
// their scan order.
std::vector<GameItemData> LocalGamesSystem::GetInstalledGames() const {
    if (ConsentRefused()) return {};
    std::vector<GameItemData> games;
    for (const auto& app : halvoricAppsInstalled) {
        if (!IsInstallValid(app)) continue;
        auto game = FindGame(app.bundle_id);
        if (!game || IsInstalledGameSuppressed(game->bundle_id)) continue;
        games.push_back(std::move(*game));
    }
    auto* config = TR_RemoteConfigSystem::Instance();
    const bool bySpeed = config && config->sort_played_games_by_earning_speed.value;
    if (bySpeed) {
        std::stable_sort(games.begin(), games.end(), [](const GameItemData& a, const GameItemData& b) {
            // Without a status answer or ranks both sides are -1, so order alone decides. With
            // ranks 2 and 1 and one unranked game, the list runs 1, 2, unranked.
            const int rankA = RankOf(a.bundle_id);
            const int rankB = RankOf(b.bundle_id);
            return rankA != rankB ? rankA < rankB : a.order < b.order;
        });
    } else {
        // One copy of the stored timestamps is taken before sorting, so the comparisons work on
        // the same data throughout.
        DictionaryStringInt played;
        if (auto* storage = StorageSystem::Instance()) played = storage->storedPlayedGamesTimestamps.Value();
        const auto playedAt = [&played](const std::string& id) -> long long {
            auto it = played.dict.find(id);
            // A game with no stored timestamp gets -1 and so follows those with a timestamp, as
            // the latest time comes first: times 200, 100 and none give that very order.
            return it == played.dict.end() ? -1 : it->second;
        };
        std::stable_sort(games.begin(), games.end(), [&](const GameItemData& a, const GameItemData& b) {
            const long long atA = playedAt(a.bundle_id);
            const long long atB = playedAt(b.bundle_id);
            return atA != atB ? atA > atB : a.order < b.order;
        });
    }
    return games;
}

// Changes a copy of the stored dictionary, puts it back and saves it at once. A second call for
// the same game overwrites its time, so there is one entry per bundle id. Without storage nothing
// is recorded.
void LocalGamesSystem::StorePlayedTimestamp(const std::string& bundleId) {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    auto played = storage->storedPlayedGamesTimestamps.Value();
    played.dict[bundleId] = DateTimeExtensions::ToTimestampAsInt(TimeUtility::DeviceUtcNow());
    storage->storedPlayedGamesTimestamps.SetValue(std::move(played));
    storage->storedPlayedGamesTimestamps.Save();
}

void LocalGamesSystem::OpenStoreOrGame(const GameItemData& game, bool /*skipDisclaimerPopup*/, bool isUpdate) {
    // Set before the branch, so it holds the clicked game whichever way is taken.
    LastClickedGame = game;
    if (IsGameInstalled(game) && !isUpdate) {
        OpenGame(game);
        return;
    }
    FunnelEvents::TryLogFunnelEvent("install_button_tapped");
    // An install tap counts as playing for the sort order, so the game has its place by time as
    // soon as a scan finds it installed.
    StorePlayedTimestamp(game.bundle_id);
    OpenInstallPopupWithGame(game, isUpdate);
}

// Appends its own query, so the catalogue's deeplink must not already contain one. The sub4 value
// is "True" outside production. The time in sub6 is the server-synchronised one, whereas the
// played timestamps use the device clock.
std::string LocalGamesSystem::LaunchLink(const GameItemData& game) {
    std::string userId;
    if (auto* identity = UserIdentificationSystem::Instance()) userId = identity->TrelvikUserIdText();
    return game.deeplink + "?deep_link_sub1=" + EnvironmentUtils::CollectorEndpoint() +
           "&deep_link_sub2=" + EnvironmentUtils::ApiEndpoint() + "&deep_link_sub3=" + EnvironmentUtils::EnvironmentKey() +
           "&deep_link_sub4=" + (EnvironmentUtils::IsProduction() ? "False" : "True") + "&deep_link_sub5=" + userId +
           "&deep_link_sub6=" + std::to_string(DateTimeExtensions::ToTimestamp(Server::SynchedTimeUtcNow()));
}

void LocalGamesSystem::OpenGame(const GameItemData& game) {
    const std::string url = LaunchLink(game);
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogGameLaunchEvent(game.bundle_id);
    // Saved before the launch, since the game may take the foreground from then on.
    StorePlayedTimestamp(game.bundle_id);
    // Addressed to the game's own package, which the scan found installed:
    // no other app that claims the scheme receives the user's id.
    engine::PlatformBridge::Instance().OpenUrl(url, game.bundle_id);
}

void LocalGamesSystem::OpenInstallPopupWithGame(const GameItemData& game, bool isUpdate) {
    // The popup's game and mode are static, so they are set before activation; otherwise the popup
    // could open on the previous selection.
    InstallPopupController::SelectedGameItemData = game;
    InstallPopupController::IsUpdate = isUpdate;
    if (_installGameState) _installGameState->Activate(false);
}

void LocalGamesSystem::InstallGameAndroid(const GameItemData& game, bool isUpdate) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) {
        if (isUpdate)
            analytics->LogUpdateButtonClickedEvent(game.bundle_id, true, std::string());
        else
            analytics->LogInstallButtonClickedEvent(game.bundle_id, true, std::string());
    }
    // The attributed way needs both given consent and a live attribution system. An undecided
    // user, or one who refused, gets the plain store page.
    auto* attribution = TR_AppsFlyerSystem::Instance();
    if (ConsentGiven() && attribution)
        attribution->AttributeAndOpenStore(game);
    else
        engine::PlatformBridge::Instance().OpenUrl(TR_AppsFlyerSystem::StorePageLink(game.bundle_id));
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

}  // namespace trelvik
