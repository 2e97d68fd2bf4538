#include "app/core/utils/NumberExtensions.h"

namespace trelvik {

namespace {

// A quotient given in hundredths, written as a whole number when it is one,
// otherwise with one or two decimals and no trailing zero.
std::string TrimTrailingZeros(std::int64_t hundredths, const CultureInfo& culture) {
    std::string text = std::to_string(hundredths / 100);
    int decimals = static_cast<int>(hundredths % 100);
    if (decimals != 0) {
        text += culture.numberDecimalSeparator;
        text += static_cast<char>('0' + decimals / 10);
        if (decimals % 10 != 0) {
            text += static_cast<char>('0' + decimals % 10);
        }
    }
    return text;
}

}  // namespace

std::string NumberExtensions::Abbrev(std::int64_t value) {
    return Abbrev(value, CultureInfo::Current());
}

std::string NumberExtensions::Abbrev(std::int64_t value, const CultureInfo& culture) {
    if (value < 1'000) {
        return std::to_string(value);
    }
    std::int64_t unit = 1'000'000'000;
    const char* suffix = "B";
    if (value < 1'000'000) {
        unit = 1'000;
        suffix = "K";
    } else if (value < 1'000'000'000) {
        unit = 1'000'000;
        suffix = "M";
    }
    // value / unit in hundredths, rounded half away from zero (value is positive here).
    std::int64_t step = unit / 100;
    std::int64_t hundredths = value / step;
    if (value % step * 2 >= step) {
        ++hundredths;
    }
    return TrimTrailingZeros(hundredths, culture) + suffix;
}

}  // namespace trelvik
