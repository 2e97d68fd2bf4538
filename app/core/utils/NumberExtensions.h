#pragma once

#include <cstdint>
#include <string>

#include "app/core/utils/CultureInfo.h"

namespace trelvik {

struct NumberExtensions {
    // Short form of a count: below 1000 (every negative value included) the
    // plain integer; then the value in thousands "K", millions "M" or
    // billions "B", with at most two decimals and no trailing zeros. The
    // decimals are rounded exactly, half away from zero (1005 -> 1.01K,
    // 999999 -> 1000K). Written with the culture's decimal mark and no group
    // separators; the first form uses the current culture.
    static std::string Abbrev(std::int64_t value);
    static std::string Abbrev(std::int64_t value, const CultureInfo& culture);
};

}  // namespace trelvik
