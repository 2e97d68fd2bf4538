/*
 * Lets the home screen's sorting move this section by setting its container's sibling index;
 * without a container nothing moves.
 */
#include "app/earning/referral/ReferralSection.h"

namespace trelvik {

void ReferralSection::SetSortOrder(int order) {
    if (engine::Node* container = _container.Get()) container->SetSiblingIndex(order);
}

HomeScreenSortingList::PlacementSelector ReferralSection::GetPlacementSelector() const {
    return [](const HomeScreenSortingList& list) { return list.referral_placement; };
}

}  // namespace trelvik
