/*
 * Shows the coins a watched ad will pay: the service's reward, scaled by the status multiplier
 * when there is one, then formatted with the coin icon's sprite tag. Without a server the plain
 * reward is shown, and without a service 0.
 */
#include "app/ads/specialoffer/UI_AdCoinRewardText.h"

#include <cmath>
#include <limits>

#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/backend/Server.h"
#include "app/core/utils/BalanceUtility.h"
#include "app/records/backend/StatusData.h"

namespace trelvik {

std::int32_t UI_AdCoinRewardText::RewardCoins(std::int32_t coinsReward, const std::optional<StatusData>& status) {
    if (!status || !status->ad_milestone_coin_multipliers) return coinsReward;
    const double multiplier = status->ad_milestone_coin_multipliers->ad_special_offer_watched;
    // Written as a negation so that NaN is caught along with 0 and negative values; the plain
    // reward then stands.
    if (!(multiplier > 0)) return coinsReward;
    // Fractions are cut, not rounded: 25 coins at 1.5 give 37.
    const double coins = std::trunc(static_cast<double>(coinsReward) * multiplier);
    // A multiplier far out of range must not overflow the coin count.
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    // Casting a double outside the int32 range is undefined, so the limits are returned before the
    // cast.
    if (!(coins < kMax)) return std::numeric_limits<std::int32_t>::max();
    if (!(coins > kMin)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(coins);
}

std::string UI_AdCoinRewardText::FormatReward(std::int32_t coins, const std::string& coinIcon) {
    return BalanceUtility::FormatCoins(coins) + " <sprite name=\"" + coinIcon + "\">";
}

void UI_AdCoinRewardText::UpdateView() {
    auto* service = AdSpecialOfferService::Instance();
    const std::int32_t reward = service ? service->CoinsReward() : 0;
    auto* server = Server::Instance();
    const std::int32_t coins = server ? RewardCoins(reward, server->ResponseCheckStatus()) : reward;
    SetText(FormatReward(coins, _coinIcon));
}

}  // namespace trelvik
