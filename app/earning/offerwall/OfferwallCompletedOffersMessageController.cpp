#include "app/earning/offerwall/OfferwallCompletedOffersMessageController.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "app/balance/BackendAnimationSources.h"
#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/core/assets/TexturesLoader.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/WaitUntilOrTimeout.h"
#include "app/earning/offerwall/OfferwallPopupState.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/offerwall/TapjoyOfferwallSection.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UI_DownloadedTexture.h"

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
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.title == offer.offer_title && g.iconUrl == offer.offer_icon_url && g.providerId == offer.provider_id;
        });
        if (group == groups.end())
            group = groups.insert(groups.end(), Group{offer.offer_title, offer.offer_icon_url, offer.provider_id, 0, {}});
        if (group->ids.empty()) group->firstCompletedOffer = offer;
        group->coins += offer.coins;
        group->firstCompletedOffer.coins = group->coins;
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

engine::Routine OfferwallCompletedOffersMessageController::ShowPopup(CompletedOfferData offer) {
    // The picture first, so the popup opens with it; one that cannot be
    // fetched does not hold the popup up for long.
    if (auto* loader = TexturesLoader::Instance(); loader && !offer.offer_icon_url.empty()) {
        auto texture = loader->GetTexture(offer.offer_icon_url, UI_DownloadedTexture::kFolder);
        std::function<bool()> loaded = [texture] { return !texture->IsLoading(); };
        co_await WaitUntilOrTimeout(loaded, kIconWaitSeconds);
    }
    UIBehaviour* view = UIBehaviour::Mapped(_completedOffersPopup);
    if (!view) co_return;
    auto closed = std::make_shared<bool>(false);
    engine::ScopedSubscription onClose = view->OnClose.SubscribeScoped([closed] { *closed = true; });
    _completedOffersPopup->Activate(std::move(offer), false);
    // A popup torn down with its scene counts as closed.
    std::function<bool()> isClosed = [closed, live = engine::RefTo(view)] { return *closed || !live.Get(); };
    co_await engine::WaitUntil(isClosed);
}

engine::Routine OfferwallCompletedOffersMessageController::ShowMessage() {
    // Bounded: a message that never ends would hold up every later one.
    co_await WaitUntilOrTimeout(
        [] {
            auto* offerwalls = OfferwallSystem::Instance();
            return offerwalls && offerwalls->IsInitialized();
        },
        kSystemWaitSeconds);
    auto* offerwalls = OfferwallSystem::Instance();
    if (!offerwalls || !offerwalls->IsInitialized() || !offerwalls->InUse()) co_return;
    // The groups are taken now; offers a refresh stores meanwhile stay for
    // the next run.
    const auto groups = BuildGroups();
    for (const auto& group : groups) {
        co_await ShowPopup(group.firstCompletedOffer);
        ShowGroup(group);
        if (auto* queue = PendingRewardsQueue::Instance(); queue && queue->IsBusy())
            co_await WaitUntilOrTimeout(
                [] {
                    auto* live = PendingRewardsQueue::Instance();
                    return !live || !live->IsBusy();
                },
                kDrainWaitSeconds);
    }
    if (groups.empty()) co_return;
    if (auto* detector = BackendCoinsDetector::Instance()) detector->ClearPreAnimatedOfferwallCoins();
    auto* balance = BalanceService::Instance();
    auto* storage = StorageSystem::Instance();
    if (balance && storage) storage->storedLastBalanceDisplayed.SetValue(balance->Total());
}

}  // namespace trelvik
