/*
 * Places the section by moving its container among its siblings and names its sorting entry;
 * without a container the order is ignored.
 */
#include "app/earning/moneysafe/MoneySafeSection.h"

namespace trelvik {

void MoneySafeSection::SetSortOrder(int order) {
    if (engine::Node* container = _container.Get()) container->SetSiblingIndex(order);
}

HomeScreenSortingList::PlacementSelector MoneySafeSection::GetPlacementSelector() const {
    return [](const HomeScreenSortingList& list) { return list.tasks_and_safe_section; };
}

}  // namespace trelvik
