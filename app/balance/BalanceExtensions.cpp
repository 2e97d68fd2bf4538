/*
 * Turns a number into money text by building the amount as a string and putting the currency
 * symbol in front. The format string is first reduced to a count of decimals, printf writes the
 * magnitude with that many, and grouping and sign are then added to the text. Symbol and currency
 * are looked up on each call, so nothing is cached here.
 */
#include "app/balance/BalanceExtensions.h"

#include <cmath>
#include <cstdio>

#include "app/cashout/CashoutController.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

namespace {

constexpr const char* kDefaultSymbol = "$";
constexpr int kDefaultDecimals = 2;

int DecimalsOf(std::string_view format) {
    if (format.size() < 2 || (format[0] != 'F' && format[0] != 'N' && format[0] != 'f' && format[0] != 'n'))
        return kDefaultDecimals;
    int decimals = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return kDefaultDecimals;
        decimals = decimals * 10 + (c - '0');
        // Stopping here sends "F10" to the default of 2 and also keeps a long run of digits from
        // overflowing the int.
        if (decimals > 9) return kDefaultDecimals;
    }
    return decimals;
}

}  // namespace

std::string BalanceExtensions::GetCurrencySymbol(const std::optional<std::string>& currency) {
    if (!currency || currency->empty()) return kDefaultSymbol;
    if (auto* config = TR_RemoteConfigSystem::Instance()) {
        const auto& symbols = config->currency_symbols.value;
        if (auto found = symbols.find(*currency); found != symbols.end()) return found->second;
    }
    return *currency + " ";
}

std::string BalanceExtensions::FormatAmount(double amount, std::string_view format) {
    int decimals = DecimalsOf(format);
    if (!std::isfinite(amount)) amount = 0;
    // Whole amounts round an exact half away from zero (printf would round it
    // to even: 1234.5 to 1,234).
    if (decimals == 0) amount = std::round(amount);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(amount));
    std::string text(digits);
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for "1234" that
        // is at i = 1, giving "1,234".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    // The sign is decided on the rounded text, so -0.001 with two decimals reads "0.00" and not
    // "-0.00".
    bool negative = amount < 0 && text.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + grouped + fraction;
}

std::string BalanceExtensions::FormatBalance(float amount, const std::optional<std::string>& currency,
                                             std::string_view format) {
    return GetCurrencySymbol(currency) + FormatAmount(amount, format);
}

std::string BalanceExtensions::FormatBalance(float amount) {
    auto* cashout = CashoutController::Instance();
    // Stays empty when there is no cashout controller, which selects the default symbol.
    std::optional<std::string> currency;
    if (cashout) currency = cashout->Currency();
    return FormatBalance(amount, currency, "F2");
}

}  // namespace trelvik
