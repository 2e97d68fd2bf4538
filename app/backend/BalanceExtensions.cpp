/*
 * Formats money by rounding to whole cents first and building the text from integers, so the sign,
 * the groups and the decimals agree.
 */
#include "app/backend/BalanceExtensions.h"

#include <cmath>
#include <map>

namespace trelvik {

std::string BalanceExtensions::GetCurrencySymbol(const std::string& currency) {
    static const std::map<std::string, std::string> symbols = {
        {"USD", "$"}, {"EUR", "€"}, {"GBP", "£"}, {"JPY", "¥"}, {"KRW", "₩"}, {"BRL", "R$"},
        {"PLN", "zł"}, {"RUB", "₽"}, {"IDR", "Rp"}, {"PHP", "₱"}, {"CAD", "CA$"}, {"AUD", "A$"},
    };
    // The match is exact: "usd" comes back as "usd " and an empty code as an empty text.
    if (auto it = symbols.find(currency); it != symbols.end()) return it->second;
    return currency.empty() ? std::string() : currency + " ";
}

long long BalanceExtensions::ToCents(double amount) {
    // llround has no defined result for NaN or infinity, so these count as 0.
    if (!std::isfinite(amount)) return 0;
    return std::llround(amount * 100.0);
}

std::string BalanceExtensions::FormatBalance(double amount) {
    long long cents = ToCents(amount);
    // The sign is taken after rounding: -0.001 becomes 0 cents and shows as "0.00".
    const bool negative = cents < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    std::string whole = std::to_string(magnitude / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in "1234" at i = 1, with 3
        // left.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    const unsigned long long fraction = magnitude % 100;
    std::string out = negative ? "-" : "";
    out += grouped + '.' + static_cast<char>('0' + fraction / 10) + static_cast<char>('0' + fraction % 10);
    return out;
}

}  // namespace trelvik
