/*
 * Asks RCHomeScreenSorting anew in each getter, through the section's own selector, so no
 * placement is cached here. Without one both bounds are 100, so minimum and maximum coincide and
 * leave a single score.
 */
#include "app/ui/sections/ISortableSection.h"

#include "app/core/remoteconfig/items/RCHomeScreenSorting.h"

namespace trelvik {

std::optional<ScreenSortingValue> ISortableSection::Placement() const {
    return RCHomeScreenSorting::GetPlacement(GetPlacementSelector());
}

float ISortableSection::GetMinSortingScore() const {
    auto placement = Placement();
    return placement ? placement->min_sorting_score : DEFAULT_MIN_MAX_SCORE;
}

float ISortableSection::GetMaxSortingScore() const {
    auto placement = Placement();
    return placement ? placement->max_sorting_score : DEFAULT_MIN_MAX_SCORE;
}

bool ISortableSection::IsEnabledByConfig() const {
    auto placement = Placement();
    return placement && placement->enabled;
}

}  // namespace trelvik
