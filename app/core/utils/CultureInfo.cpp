/*
 * Derives a culture's language and decimal mark from its name using two fixed tables, and holds
 * one current culture for the whole process. That culture starts as the invariant one and changes
 * only through SetCurrent.
 */
#include "app/core/utils/CultureInfo.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace trelvik {

namespace {

// Languages that write a decimal comma.
constexpr std::string_view kDecimalCommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "nb", "nl", "nn",
    "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};

// Cultures (lower case) whose decimal mark differs from their language's.
constexpr std::string_view kDecimalPointCultures[] = {"de-ch", "de-li",  "it-ch", "es-mx",
                                                      "es-us", "es-419", "es-pr"};

// Changes ASCII letters only, which suits the lower-case table entries and does not depend on the
// locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return out;
}

// Built on first use, so it is ready even for code that runs during static initialisation.
CultureInfo& CurrentCulture() {
    static CultureInfo current = CultureInfo::Invariant();
    return current;
}

}  // namespace

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant{"", "iv", "."};
    return invariant;
}

CultureInfo CultureInfo::FromName(std::string_view name) {
    if (name.empty()) {
        return Invariant();
    }
    std::string canonical(name);
    std::replace(canonical.begin(), canonical.end(), '_', '-');
    std::string language = Lower(canonical.substr(0, canonical.find('-')));

    auto contains = [](const auto& list, std::string_view value) {
        return std::find(std::begin(list), std::end(list), value) != std::end(list);
    };
    // The exception table wins over the language: "de_CH" becomes "de-CH" with language "de", but
    // "de-ch" is listed, so it gets a point. "de-DE" gets a comma, and languages in neither table
    // get a point.
    bool decimalComma =
        contains(kDecimalCommaLanguages, language) && !contains(kDecimalPointCultures, Lower(canonical));
    return CultureInfo{std::move(canonical), std::move(language), std::string(1, decimalComma ? ',' : '.')};
}

// The reference is to the shared object, so a later SetCurrent changes what its holder sees; copy
// it to keep a fixed culture.
const CultureInfo& CultureInfo::Current() {
    return CurrentCulture();
}

void CultureInfo::SetCurrent(CultureInfo culture) {
    CurrentCulture() = std::move(culture);
}

}  // namespace trelvik
