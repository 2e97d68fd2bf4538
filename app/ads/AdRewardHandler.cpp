/*
 * One base amount takes two routes: multiplied into the reward claim, and unchanged into the
 * milestone.
 */
#include "app/ads/AdRewardHandler.h"

#include <utility>

#include "app/ads/TR_AdsSystem.h"
#include "app/backend/Server.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/balance/RewardSource.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/records/backend/AdMilestoneCoinMultipliers.h"

namespace trelvik {

int AdRewardHandler::GetMultipliedReward(int amount) {
    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus()) return amount;
    const auto& multipliers = server->ResponseCheckStatus()->ad_milestone_coin_multipliers;
    if (!multipliers) return amount;
    return AdMilestoneCoinMultipliers::MultipliedCoins(amount, multipliers->ad_special_offer_watched);
}

void AdRewardHandler::ClaimAdReward(int amount, IAnimationController* source, std::string placement) {
    if (amount <= 0) return;
    // The multiplier is applied here, so callers must pass the base amount; one already multiplied
    // for display would be multiplied twice.
    RewardClaimHandler::ClaimReward(GetMultipliedReward(amount), source, RewardSource::Ads, std::move(placement),
                                    /*trackAsPendingAd*/ true);
    // The ads system is looked up when the queued call runs, and without one the milestone is
    // dropped while the claim stands.
    Dispatcher::RunOnMain([amount] {
        if (auto* ads = TR_AdsSystem::Instance()) ads->FireAdMilestone(kMilestone, amount);
    });
}

}  // namespace trelvik
