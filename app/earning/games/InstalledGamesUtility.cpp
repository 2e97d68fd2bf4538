/*
 * Filters the phone's package list down to the maker's games and compares it with the ids stored
 * earlier. Both public getters go through Scan and fall back on the last good result;
 * GetInstalledGames then logs new installs and a milestone, and finally extends the stored list.
 * That order matters, since both log steps need the list as it was before this scan.
 */
#include "app/earning/games/InstalledGamesUtility.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik {

bool InstalledGamesUtility::IsMakerPackage(const std::string& packageName) {
    return std::any_of(std::begin(kMakerPackageMarks), std::end(kMakerPackageMarks),
                       [&](const char* mark) { return packageName.find(mark) != std::string::npos; });
}

std::optional<std::vector<InstalledAppData>>& InstalledGamesUtility::LastGoodScan() {
    static std::optional<std::vector<InstalledAppData>> last;
    return last;
}

std::optional<std::vector<InstalledAppData>> InstalledGamesUtility::Scan() {
    try {
        std::vector<InstalledAppData> games;
        for (const auto& app : engine::PlatformBridge::Instance().GetInstalledApplications())
            if (IsMakerPackage(app.packageName)) games.push_back(InstalledAppData{app.packageName, app.versionCode});
        // Reached only when the whole list was read, so a scan that throws midway leaves the
        // previous result intact.
        LastGoodScan() = games;
        return games;
    } catch (...) {
        LogCaughtException(TrelvikLogger::Channel(), "scanning the installed games (the last good scan is kept)",
                           std::current_exception());
        return std::nullopt;
    }
}

std::vector<InstalledAppData> InstalledGamesUtility::GetInstalledGamesPlatform() {
    if (auto games = Scan()) return *games;
    return LastGoodScan().value_or(std::vector<InstalledAppData>{});
}

std::vector<InstalledAppData> InstalledGamesUtility::GetInstalledGames() {
    auto scanned = Scan();
    if (!scanned) return LastGoodScan().value_or(std::vector<InstalledAppData>{});
    auto* storage = StorageSystem::Instance();
    if (!storage) return *scanned;

    auto stored = storage->storedInstalledGames.Value();
    // Captures the local list by reference, so ids added in the last loop count as known at once
    // and a repeated package is stored once.
    const auto known = [&stored](const std::string& id) {
        return std::find(stored.list.begin(), stored.list.end(), id) != stored.list.end();
    };
    auto* analytics = TR_AnalyticsSystem::Instance();
    for (const auto& game : *scanned)
        if (!known(game.bundle_id) && analytics) analytics->LogGameInstallEvent(game.bundle_id);

    // With 2 ids stored and 4 games found, "game_install_4" is logged and 3 is skipped; 12 games
    // found count as 10. An empty scan gives 0, which no stored size is below.
    const int milestone = std::min(static_cast<int>(scanned->size()), kInstallMilestoneCap);
    if (static_cast<int>(stored.list.size()) < milestone && analytics)
        analytics->LogEvent("game_install_" + std::to_string(milestone));

    bool changed = false;
    for (const auto& game : *scanned) {
        if (known(game.bundle_id)) continue;
        // Ids are added and not removed here, so a game that is uninstalled and later reinstalled
        // is not logged as new.
        stored.list.push_back(game.bundle_id);
        changed = true;
    }
    if (changed) {
        storage->storedInstalledGames.SetValue(stored);
        storage->storedInstalledGames.Save();
    }
    return *scanned;
}

}  // namespace trelvik
