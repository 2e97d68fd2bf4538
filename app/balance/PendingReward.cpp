/*
 * Turns a reward into one line of text, writing absent metadata as "none".
 */
#include "app/balance/PendingReward.h"

#include "app/core/utils/BalanceUtility.h"

namespace trelvik {

namespace {
// The amount grouped by "," with no decimals.
std::string Grouped(int amount) {
    std::string formatted = BalanceUtility::FormatBalance(amount);
    // The cut goes by length alone, so it relies on FormatBalance ending in exactly the coin
    // sprite text.
    return formatted.substr(0, formatted.size() - BalanceUtility::GetCoinTextSprite().size());
}
}  // namespace

std::string PendingReward::ToString() const {
    return "PendingReward(amount=" + Grouped(_amount) + ", source=" + std::string(RewardSourceExtensions::Name(_source)) +
           ", meta=" + (_metadata ? *_metadata : std::string("none")) + ")";
}

}  // namespace trelvik
