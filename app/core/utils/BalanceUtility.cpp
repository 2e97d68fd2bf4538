/*
 * Builds the amount text digit by digit, without using the locale; the balance form is the coin
 * form plus the sprite suffix.
 */
#include "app/core/utils/BalanceUtility.h"

namespace trelvik {

std::string BalanceUtility::FormatBalance(std::int64_t balance) {
    std::string text = FormatCoins(balance);
    text += GetCoinTextSprite();
    return text;
}

std::string BalanceUtility::FormatCoins(std::int64_t coins) {
    // Work on the magnitude as unsigned, so the most negative value is safe too.
    std::uint64_t magnitude = coins < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(coins)
                                        : static_cast<std::uint64_t>(coins);
    std::string digits = std::to_string(magnitude);
    std::string text;
    if (coins < 0) {
        text += '-';
    }
    // A comma goes in wherever a multiple of three digits remains: for "1234567" before index 1
    // (six left) and index 4 (three left). The i > 0 test keeps "123456" from starting with one.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string_view BalanceUtility::GetCoinTextSprite() {
    return " <sprite name=\"coin\">";
}

}  // namespace trelvik
