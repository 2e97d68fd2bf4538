#pragma once

// A first run shows the tutorial and the start-up waits for the user on it.
// The tests that boot fresh storage for what lies beyond it start as a
// returning user instead: their store already holds the stored flag that the
// main tutorial was shown (storedMainTutorialShown, encrypted as the app
// stores it), and the tasks tutorial's record of a showing that keeps it
// away. The tutorials' own tests leave it out.

#include <filesystem>

#include "engine/prefs/PreferenceStore.h"

namespace trelvik::testing {

// Puts the flag into the store, unless the store holds it already.
void MarkTutorialShown(engine::PreferenceStore& prefs);

// The same for a data folder: writes DATA-DIR/preferences.json with the flag
// when the folder has no store yet, so a relaunch finds its store as the
// last run left it.
void MarkTutorialShownInDataFolder(const std::filesystem::path& dataDir);

}  // namespace trelvik::testing
