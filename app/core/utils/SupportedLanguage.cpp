#include "app/core/utils/SupportedLanguage.h"

namespace trelvik {

namespace {

struct LanguageRow {
    SupportedLanguage language;
    std::string_view name;
    std::string_view culture;  // empty: the invariant culture
};

// In value order, so a value indexes its row.
constexpr LanguageRow kLanguages[SupportedLanguages::Count] = {
    {SupportedLanguage::Afrikaans, "Afrikaans", "af-ZA"},
    {SupportedLanguage::Arabic, "Arabic", "ar-SA"},
    {SupportedLanguage::Basque, "Basque", "eu-ES"},
    {SupportedLanguage::Belarusian, "Belarusian", "be-BY"},
    {SupportedLanguage::Bulgarian, "Bulgarian", "bg-BG"},
    {SupportedLanguage::Catalan, "Catalan", "ca-ES"},
    {SupportedLanguage::Chinese, "Chinese", "zh-CN"},
    {SupportedLanguage::Czech, "Czech", "cs-CZ"},
    {SupportedLanguage::Danish, "Danish", "da-DK"},
    {SupportedLanguage::Dutch, "Dutch", "nl-NL"},
    {SupportedLanguage::English, "English", "en-US"},
    {SupportedLanguage::Estonian, "Estonian", "et-EE"},
    {SupportedLanguage::Faroese, "Faroese", "fo-FO"},
    {SupportedLanguage::Finnish, "Finnish", "fi-FI"},
    {SupportedLanguage::French, "French", "fr-FR"},
    {SupportedLanguage::German, "German", "de-DE"},
    {SupportedLanguage::Greek, "Greek", "el-GR"},
    {SupportedLanguage::Hebrew, "Hebrew", "he-IL"},
    {SupportedLanguage::Hungarian, "Hungarian", "hu-HU"},
    {SupportedLanguage::Icelandic, "Icelandic", "is-IS"},
    {SupportedLanguage::Indonesian, "Indonesian", "id-ID"},
    {SupportedLanguage::Italian, "Italian", "it-IT"},
    {SupportedLanguage::Japanese, "Japanese", "ja-JP"},
    {SupportedLanguage::Korean, "Korean", "ko-KR"},
    {SupportedLanguage::Latvian, "Latvian", "lv-LV"},
    {SupportedLanguage::Lithuanian, "Lithuanian", "lt-LT"},
    {SupportedLanguage::Norwegian, "Norwegian", "no-NO"},
    {SupportedLanguage::Polish, "Polish", "pl-PL"},
    {SupportedLanguage::Portuguese, "Portuguese", "pt-PT"},
    {SupportedLanguage::Romanian, "Romanian", "ro-RO"},
    {SupportedLanguage::Russian, "Russian", "ru-RU"},
    {SupportedLanguage::SerboCroatian, "SerboCroatian", "hr-HR"},
    {SupportedLanguage::Slovak, "Slovak", "sk-SK"},
    {SupportedLanguage::Slovenian, "Slovenian", "sl-SI"},
    {SupportedLanguage::Spanish, "Spanish", "es-ES"},
    {SupportedLanguage::Swedish, "Swedish", "sv-SE"},
    {SupportedLanguage::Thai, "Thai", "th-TH"},
    {SupportedLanguage::Turkish, "Turkish", "tr-TR"},
    {SupportedLanguage::Ukrainian, "Ukrainian", "uk-UA"},
    {SupportedLanguage::Vietnamese, "Vietnamese", "vi-VN"},
    {SupportedLanguage::ChineseSimplified, "ChineseSimplified", "zh-CN"},
    {SupportedLanguage::ChineseTraditional, "ChineseTraditional", "zh-TW"},
    {SupportedLanguage::Unknown, "Unknown", ""},
    {SupportedLanguage::Filipino, "Filipino", "fil-PH"},
    {SupportedLanguage::Malay, "Malay", "ms-MY"},
};

constexpr bool RowsInValueOrder() {
    for (std::size_t i = 0; i < SupportedLanguages::Count; ++i) {
        if (static_cast<std::size_t>(kLanguages[i].language) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInValueOrder());

const LanguageRow* RowOf(SupportedLanguage language) {
    auto index = static_cast<int>(language);
    if (index < 0 || index >= static_cast<int>(SupportedLanguages::Count)) {
        return nullptr;
    }
    return &kLanguages[index];
}

}  // namespace

const std::array<SupportedLanguage, SupportedLanguages::Count>& SupportedLanguages::All() {
    static const auto all = [] {
        std::array<SupportedLanguage, Count> values{};
        for (std::size_t i = 0; i < Count; ++i) {
            values[i] = kLanguages[i].language;
        }
        return values;
    }();
    return all;
}

std::string_view SupportedLanguages::Name(SupportedLanguage language) {
    const LanguageRow* row = RowOf(language);
    return row ? row->name : std::string_view{};
}

std::optional<SupportedLanguage> SupportedLanguages::Parse(std::string_view name) {
    if (name == "Hugarian") {
        return SupportedLanguage::Hungarian;
    }
    for (const LanguageRow& row : kLanguages) {
        if (row.name == name) {
            return row.language;
        }
    }
    return std::nullopt;
}

CultureInfo LanguageUtils::GetCultureInfo(SupportedLanguage language) {
    const LanguageRow* row = RowOf(language);
    if (!row || row->culture.empty()) {
        return CultureInfo::Invariant();
    }
    return CultureInfo::FromName(row->culture);
}

}  // namespace trelvik
