#include "app/ads/AdRewardHandler.h"

#include <utility>

#include "app/balance/RewardClaimHandler.h"
#include "app/balance/RewardSource.h"

namespace trelvik {

void AdRewardHandler::ClaimAdReward(int amount, IAnimationController* source, std::string placement) {
    if (amount <= 0) return;
    RewardClaimHandler::ClaimReward(amount, source, RewardSource::Ads, std::move(placement), /*trackAsPendingAd*/ true);
}

}  // namespace trelvik
