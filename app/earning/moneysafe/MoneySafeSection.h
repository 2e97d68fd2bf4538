#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/sections/ISortableSection.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The home screen's section of the tasks and the money safe, placed by the
// "tasks_and_safe_section" entry of the home-screen sorting.
class MoneySafeSection : public ComplexComponent, public ISortableSection {
public:
    // ---- designer data
    engine::Ref<engine::Node> _container;

    float GetSortingScore() const override { return 100.0f; }
    void SetSortOrder(int order) override;
    bool IsSortingActive() const override { return true; }
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;
};

}  // namespace trelvik
