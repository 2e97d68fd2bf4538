/*
 * Generates the JSON conversions of the multipliers and counts milestone coins in double
 * arithmetic.
 */
#include "app/records/backend/AdMilestoneCoinMultipliers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(AdMilestoneCoinMultipliers)

std::int32_t AdMilestoneCoinMultipliers::MultipliedCoins(std::int32_t base, float multiplier) {
    // Written as a negated comparison so that NaN also returns the base.
    if (!(multiplier > 0.0f) || !std::isfinite(multiplier)) return base;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, multiplier);
    double decimal = 0;
    std::from_chars(text, written.ptr, decimal);
    // The float 1.15f widens to about 1.14999998, which would floor 100 coins to 114; the decimal
    // round trip restores 1.15, and 1e-6 absorbs products just below a whole number.
    const double coins = std::floor(static_cast<double>(base) * decimal + 1e-6);
    // Clamped before the cast, since converting an out-of-range double to an integer is undefined.
    if (coins >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (coins <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(coins);
}

}  // namespace trelvik
