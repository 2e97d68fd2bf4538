#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelvik {

// Money amounts as the user reads them: the currency's symbol directly
// followed by the amount, thousands grouped by "," and "." as the decimal
// mark, whatever the device's culture ("$1,234.50").
struct BalanceExtensions {
    // "$" for an empty or absent code; else the symbol that the remote
    // configuration's "currency_symbols" holds for it; else the code and one blank.
    static std::string GetCurrencySymbol(const std::optional<std::string>& currency);
    // `format` is "F<n>" or "N<n>" (n decimals, 0 to 9; both group the
    // thousands); anything else is taken as "F2".
    static std::string FormatBalance(float amount, const std::optional<std::string>& currency, std::string_view format);
    // In the user's currency with two decimals.
    static std::string FormatBalance(float amount);
    // The amount alone, as FormatBalance writes it.
    static std::string FormatAmount(double amount, std::string_view format);
};

}  // namespace trelvik
