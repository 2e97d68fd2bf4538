/*
 * Looks up a home-screen section's placement by handing the live system's readiness and sorting
 * list to the list type's own selection.
 */
#include "app/core/remoteconfig/items/RCHomeScreenSorting.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

std::optional<ScreenSortingValue> RCHomeScreenSorting::GetPlacement(
    const HomeScreenSortingList::PlacementSelector& selector) {
    auto* system = TR_RemoteConfigSystem::Instance();
    if (!system) return std::nullopt;
    const auto& list = system->home_screen_sorting.value;
    // The pointer aims into the live item, whose record a later load may replace or drop.
    return HomeScreenSortingList::SelectPlacement(system->IsInitialized(), list ? &*list : nullptr, selector);
}

}  // namespace trelvik
