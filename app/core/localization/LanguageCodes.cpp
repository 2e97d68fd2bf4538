/*
 * Turns the device's language name into a supported language, and a supported language back into
 * its main code, both from one fixed table walked in row order. A row starts with the language's
 * own code, and further codes, largely of countries, follow it. Codes that collide with another
 * language's code are skipped while matching, so the collision list has to be kept in step with
 * the rows.
 */
#include "app/core/localization/LanguageCodes.h"

#include <algorithm>
#include <array>

namespace trelvik {

namespace {
// Country codes in the table that are also another language's ISO 639-1 code.
constexpr std::array<std::string_view, 21> kOtherLanguagesCodes = {
    "ca", "bs", "gd", "ie", "mt", "kn", "tt", "uk",  // English row
    "co", "ar", "ve", "bo", "cu", "sv", "cr", "pa",  // Spanish row
    "br",                                            // Portuguese row
    "ch", "li",                                      // German row
    "lu", "be",                                      // French row
};

bool IsOtherLanguagesCode(std::string_view code) {
    return std::find(kOtherLanguagesCodes.begin(), kOtherLanguagesCodes.end(), code) != kOtherLanguagesCodes.end();
}

// Folds A to Z alone and leaves other bytes as they are, whatever the C locale. The table is
// written in lower case, so "PT" has to become "pt" before it is compared.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}
}  // namespace

const std::vector<LanguageCodes::Row>& LanguageCodes::Table() {
    // Each row needs its own language code in front: both lookups read front(), which is undefined
    // for an empty list.
    static const std::vector<Row> table = {
        {SupportedLanguage::English,
         {"en", "au", "ca", "ag", "bs", "bb", "bz", "dm", "gd", "gy", "ie", "jm", "mt", "nz", "kn", "vc", "tt", "uk",
          "us"}},
        {SupportedLanguage::Spanish,
         {"es", "mx", "co", "ar", "pe", "ve", "cl", "gt", "ec", "bo", "cu", "do", "hn", "py", "sv", "ni", "cr", "pa",
          "uy", "gq"}},
        {SupportedLanguage::Portuguese, {"pt", "br", "ao"}},
        {SupportedLanguage::German, {"de", "at", "ch", "li"}},
        {SupportedLanguage::French, {"fr", "mc", "lu", "be", "mu"}},
        {SupportedLanguage::Italian, {"it"}},
        {SupportedLanguage::Korean, {"ko"}},
        {SupportedLanguage::Japanese, {"ja"}},
        {SupportedLanguage::Polish, {"pl"}},
        {SupportedLanguage::Dutch, {"nl"}},
        {SupportedLanguage::Russian, {"ru"}},
        {SupportedLanguage::Indonesian, {"id"}},
        {SupportedLanguage::Filipino, {"tl", "fil"}},
    };
    return table;
}

// "MX" gives Spanish through its country code. "sv" meets the Spanish row, is skipped there and,
// being in no other row, ends at English, as an empty name does.
SupportedLanguage LanguageCodes::FromDeviceLanguage(std::string_view twoLetterLanguageName) {
    std::string code = Lower(twoLetterLanguageName);
    for (const auto& row : Table()) {
        // Taken by reference because the test below compares addresses; a copy would never be the
        // row's front element.
        for (const auto& candidate : row.codes) {
            if (candidate != code) continue;
            // The row's own language code always matches; another language's
            // code listed as a country never does.
            bool own = &candidate == &row.codes.front();
            if (own || !IsOtherLanguagesCode(candidate)) return row.language;
        }
    }
    return SupportedLanguage::English;
}

std::string LanguageCodes::FirstCode(SupportedLanguage language) {
    for (const auto& row : Table())
        if (row.language == language) return row.codes.front();
    return {};
}

}  // namespace trelvik
