#pragma once

#include <string>

#include "app/earning/games/PlayItemEntryView.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The entry's title ("<prefix>_title" or `app_name`), or the update notice
// for an entry that offers an update; nothing while the entry has no data.
class UIText_GameEntryTitle : public PlayItemEntryView {
public:
    // ---- designer data
    std::string _updateInfoKey = "game_entry_update";

protected:
    void OnEntryUpdated() override;
};

// The entry's description ("<prefix>_desc" or `app_description`).
class UIText_GameEntryDescription : public PlayItemEntryView {
protected:
    void OnEntryUpdated() override;
};

}  // namespace trelvik
