#pragma once

#include <optional>

#include "app/records/remoteconfig/HomeScreenSortingList.h"

namespace trelvik {

// A home-screen section that SectionSorter places among its siblings by its
// score (lower is higher up), within the bounds of its placement in
// "home_screen_sorting".
class ISortableSection {
public:
    static constexpr float DEFAULT_MIN_MAX_SCORE = 100.0f;

    virtual ~ISortableSection() = default;

    virtual float GetSortingScore() const = 0;
    // Puts the section's container at this sibling index.
    virtual void SetSortOrder(int order) = 0;
    // Whether the section takes part in sorting now.
    virtual bool IsSortingActive() const = 0;
    // Picks this section's placement out of the sorting settings.
    virtual HomeScreenSortingList::PlacementSelector GetPlacementSelector() const = 0;

    // The placement's bounds, DEFAULT_MIN_MAX_SCORE without a placement.
    virtual float GetMinSortingScore() const;
    virtual float GetMaxSortingScore() const;
    // The placement's switch, false without a placement.
    virtual bool IsEnabledByConfig() const;

private:
    std::optional<ScreenSortingValue> Placement() const;
};

}  // namespace trelvik
