#pragma once

#include <string>

namespace trelvik {

// Money as the UI shows it.
struct BalanceExtensions {
    // The sign of a currency code ("USD" -> "$"); an unknown code is shown as
    // itself followed by a blank.
    static std::string GetCurrencySymbol(const std::string& currency);
    // Two decimals with "," between groups of three digits: 1234.5 -> "1,234.50".
    static std::string FormatBalance(double amount);
    // Whole cents, rounded to the nearest: money is compared in cents, never in
    // floating point.
    static long long ToCents(double amount);
};

}  // namespace trelvik
