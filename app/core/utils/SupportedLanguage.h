#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/core/utils/CultureInfo.h"
#include "app/core/utils/EnumNames.h"

namespace trelvik {

// The languages of the string table. Stored and written by member name
// ("English"); the values are part of stored data and never change.
enum class SupportedLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Hugarian = Hungarian,  // the older spelling, still read from existing data
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Filipino = 43,
    Malay = 44,
};

struct SupportedLanguages {
    static constexpr std::size_t Count = 45;

    // Every language once, in value order.
    static const std::array<SupportedLanguage, Count>& All();

    // The member name; Hungarian is written "Hungarian". Empty for a value
    // that is no member.
    static std::string_view Name(SupportedLanguage language);

    // The member of an exact, case-sensitive name; "Hugarian" and
    // "Hungarian" both give Hungarian.
    static std::optional<SupportedLanguage> Parse(std::string_view name);
};

template <>
struct EnumNames<SupportedLanguage> {
    static constexpr std::string_view TypeName = "SupportedLanguage";
    static std::optional<SupportedLanguage> Parse(std::string_view name) {
        return SupportedLanguages::Parse(name);
    }
};

struct LanguageUtils {
    // The culture dates and numbers of a language are formatted with
    // ("de-DE" for German, ...); Unknown and any other value give the
    // invariant culture.
    static CultureInfo GetCultureInfo(SupportedLanguage language);
};

}  // namespace trelvik
