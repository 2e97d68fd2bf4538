#pragma once

#include <optional>
#include <vector>

#include "app/records/backend/InstalledAppData.h"

namespace trelvik {

// Reads which of the maker's games are installed, through the phone's
// package manager, and records the installs it has not seen before.
//
// A failing scan never reaches the caller: it is logged and reported, and the
// last good scan stands in for it (empty before the first one), so a status
// request still carries its other members and a status answer still applies.
class InstalledGamesUtility {
public:
    // The package names that count as the maker's (case-sensitive substring).
    static constexpr const char* kMakerPackageMarks[] = {"com.halvoric", "com.quessel"};
    // The "game_install_<m>" milestones count up to this many installs.
    static constexpr int kInstallMilestoneCap = 10;

    // The installed maker packages ("bundle_id", version code), in the
    // package manager's order; no other effect.
    static std::vector<InstalledAppData> GetInstalledGamesPlatform();
    // The same list; each package not in "storedInstalledGames" is logged as
    // "game_install", the "game_install_<m>" milestone is logged when the
    // stored list is shorter than m = min(n, 10), and the union is stored.
    // A failed scan records nothing.
    static std::vector<InstalledAppData> GetInstalledGames();

    static bool IsMakerPackage(const std::string& packageName);
    // Forgets the last good scan (tests).
    static void ResetLastScan() { LastGoodScan().reset(); }

private:
    // The scan, or none when the package manager failed (logged).
    static std::optional<std::vector<InstalledAppData>> Scan();
    static std::optional<std::vector<InstalledAppData>>& LastGoodScan();
};

}  // namespace trelvik
