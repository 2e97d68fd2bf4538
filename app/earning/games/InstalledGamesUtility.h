#pragma once

#include <vector>

#include "app/records/backend/InstalledAppData.h"

namespace trelvik {

// Reads which of the maker's games are installed. The games feature fills it
// in; until then the device reports none.
struct InstalledGamesUtility {
    // One record ("bundle_id", "version") per installed game of the maker.
    static std::vector<InstalledAppData> GetInstalledGamesPlatform() { return {}; }
};

}  // namespace trelvik
