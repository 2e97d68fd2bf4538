/*
 * Picks a start point afresh on each call, falling through from the caller's node to the active
 * counter, so a hidden or off-screen node does not launch coins.
 */
#include "app/balance/CoinSource.h"

#include "app/balance/UI_Balance.h"
#include "app/core/utils/RectTransformExtensions.h"

namespace trelvik {

engine::Vector3 CoinSource::OwnOrActiveCounter(const engine::Node* own) {
    if (own && own->ActiveInHierarchy() && RectTransformExtensions::IsVisibleInsideScreen(*own))
        return RectTransformExtensions::WorldPosition(*own);
    if (UI_Balance* counter = UI_Balance::Active)
        if (engine::Node* from = counter->SourcePosition()) return RectTransformExtensions::WorldPosition(*from);
    return {};
}

}  // namespace trelvik
