#include "app/earning/offerwall/OfferwallCompletedOffersMessageController.h"

#include <algorithm>
#include <set>

#include "app/balance/BackendAnimationSources.h"
#include "app/balance/BalanceService.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/offerwall/TapjoyOfferwallSection.h"

namespace trelvik {

std::vector<OfferwallCompletedOffersMessageController::Group> OfferwallCompletedOffersMessageController::BuildGroups() {
    std::vector<Group> groups;
    auto* offerwalls = OfferwallSystem::Instance();
    if (!offerwalls) return groups;
    const auto& offers = offerwalls->GetCompletedOffers();
    if (!offers) return groups;
    std::set<std::int32_t> seen;
    for (const auto& offer : *offers) {
        if (!seen.insert(offer.id).second) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.title == offer.offer_title; });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{offer.offer_title, 0, {}});
        group->coins += offer.coins;
        group->ids.push_back(offer.id);
    }
    return groups;
}

IAnimationController* OfferwallCompletedOffersMessageController::AnimationOwner() {
    // The section hidden (no "tapjoy" wall, the placement switched off): the
    // coins still fly, from the counter.
    static OfferwallAnimationSourceController section;
    auto* live = TapjoyOfferwallSection::Instance;
    if (live && live->IsActivated()) return &section;
    return DefaultBackendAnimationController::Instance();
}

void OfferwallCompletedOffersMessageController::ShowGroup(const Group& group) {
    auto* offerwalls = OfferwallSystem::Instance();
    if (!offerwalls) return;
    // Only what this group's offers hold back flies: coins reserved by other
    // features are theirs, and an offer already flown as the backend's (or
    // stored in an earlier run) brings nothing.
    std::int32_t held = 0;
    for (std::int32_t id : group.ids) held += offerwalls->TakeReservedCoins(id);
    auto* queue = PendingRewardsQueue::Instance();
    if (held > 0 && queue) {
        queue->RequestReward(held, AnimationOwner(), RewardSource::Offerwall, group.title);
    } else if (held > 0) {
        // Nothing can fly them: they appear at once.
        if (auto* balance = BalanceService::Instance()) balance->ReleaseCoins(held);
    }
    for (std::int32_t id : group.ids) offerwalls->ClearCompletedOffer(id);
}

engine::Routine OfferwallCompletedOffersMessageController::ShowMessage() {
    auto* offerwalls = OfferwallSystem::Instance();
    if (!offerwalls || !offerwalls->IsInitialized() || !offerwalls->InUse()) co_return;
    // The groups are taken now; offers a refresh stores meanwhile stay.
    for (const auto& group : BuildGroups()) ShowGroup(group);
    co_return;
}

}  // namespace trelvik
