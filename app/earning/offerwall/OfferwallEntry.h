#pragma once

#include <string>

#include "app/earning/games/PlayItemEntry.h"
#include "app/records/remoteconfig/OfferwallItemData.h"

namespace trelvik {

// The tile of one offer wall in a games list; a tap opens the wall of its
// provider.
class OfferwallEntry : public PlayItemEntry<OfferwallItemData> {
public:
    // Bound to the entry's button.
    void OnClick();

    // How every offer-wall button opens a wall: the selection sound, then the
    // wall, after the notifications pre-prompt on the first such tap.
    static void Open(const std::string& providerId);
};

}  // namespace trelvik
