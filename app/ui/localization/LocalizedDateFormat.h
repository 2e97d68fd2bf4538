#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "app/core/utils/CultureInfo.h"

namespace trelvik {

// Custom date formats of the designers ("d MMMM yyyy"), written in a
// culture's language: "d" and "dd" the day (longer runs too: no weekday
// names are written), "M" and "MM" the month number,
// "MMM" and longer the month's name (the full name; the app's languages
// carry no short names), "y" and "yy" the last two digits of the year,
// "yyy" and longer the year with at least that many digits. Text in single
// or double quotes and a character after a backslash are written as they
// stand; every other character too. The month names are the nominative
// ones; a language without its own names (and the invariant culture) uses
// the English ones.
struct LocalizedDateFormat {
    static std::string Format(std::chrono::year_month_day date, std::string_view format, const CultureInfo& culture);
    static std::string_view MonthName(unsigned month, const CultureInfo& culture);
};

}  // namespace trelvik
