#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/sections/ISortableSection.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The home screen's referral section, placed by the "referral_placement"
// entry of the home-screen sorting.
class ReferralSection : public ComplexComponent, public ISortableSection {
public:
    // ---- designer data
    engine::Ref<engine::Node> _container;

    float GetSortingScore() const override { return -1.0f; }
    void SetSortOrder(int order) override;
    bool IsSortingActive() const override { return true; }
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;
};

}  // namespace trelvik
