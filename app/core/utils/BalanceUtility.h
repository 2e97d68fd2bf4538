#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trelvik {

// Coin amounts as the UI shows them.
struct BalanceUtility {
    // The amount with "," between groups of three digits and no decimals,
    // followed by the coin sprite: 1234567 -> "1,234,567 <sprite name="coin">".
    static std::string FormatBalance(std::int64_t balance);
    // The amount alone, as FormatBalance writes it: 1234567 -> "1,234,567".
    static std::string FormatCoins(std::int64_t coins);

    // The coin sprite suffix alone: " <sprite name="coin">".
    static std::string_view GetCoinTextSprite();
};

}  // namespace trelvik
