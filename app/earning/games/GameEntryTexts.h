#pragma once

#include <string>

#include "app/records/remoteconfig/PlayItemData.h"

namespace trelvik {

// The title and description a play item shows: the translations of
// "<prefix>_title" and "<prefix>_desc", or the item's own `app_name` and
// `app_description` when it has no prefix or the table lacks the key.
struct GameEntryTexts {
    static std::string Title(const PlayItemData& item);
    static std::string Description(const PlayItemData& item);
};

}  // namespace trelvik
