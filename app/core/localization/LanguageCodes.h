#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/utils/SupportedLanguage.h"

namespace trelvik {

// The two-letter codes that choose the app's language from the device's
// language, in table order. Several rows also list country codes; a country
// code that is at the same time another language's code (Swedish "sv" in the
// Spanish row, Ukrainian "uk" in the English row, ...) is never matched
// against the device's language, so a Swedish device does not get Spanish.
struct LanguageCodes {
    struct Row {
        SupportedLanguage language;
        std::vector<std::string> codes;
    };

    static const std::vector<Row>& Table();

    // The language of the first row whose codes contain the device's
    // two-letter language name; English when none does.
    static SupportedLanguage FromDeviceLanguage(std::string_view twoLetterLanguageName);

    // The first code of the language's row ("en" for English), or "" for a
    // language without a row.
    static std::string FirstCode(SupportedLanguage language);
};

}  // namespace trelvik
