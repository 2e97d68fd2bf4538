#pragma once

#include <optional>

#include "app/core/remoteconfig/items/RCRecordItems.h"
#include "app/records/remoteconfig/HomeScreenSortingList.h"

namespace trelvik {

// "home_screen_sorting", with the placement lookup of the home-screen sections.
class RCHomeScreenSorting : public RecordRemoteConfigItem<HomeScreenSortingList> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;

    // A section's placement: none when the remote-configuration system is
    // missing, not initialised or holds no sorting list; otherwise the
    // section's selector applied to the list.
    static std::optional<ScreenSortingValue> GetPlacement(const HomeScreenSortingList::PlacementSelector& selector);
};

}  // namespace trelvik
