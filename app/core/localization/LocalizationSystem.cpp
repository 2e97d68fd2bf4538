/*
 * Loads the string table from the app's assets and translates keys with it. Initialize reads the
 * file, reports the read to the breadcrumb hook, parses the text and installs the result in one
 * step, so a table that fails to parse changes no texts. Localize then picks a language through
 * ResolveLanguage, looks the key up with a fallback to English, replaces the text's markers and
 * applies the letter case. The language choice is shared with StorageSystem once that is
 * initialized; before that, the device's language is used.
 */
#include "app/core/localization/LocalizationSystem.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "app/core/localization/LanguageCodes.h"
#include "app/core/localization/LocalizationExtensions.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/core/utils/StringExtensions.h"
#include "app/core/utils/UnicodeCase.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

constexpr const char* kExpectedType = "Dictionary<SupportedLanguage, Dictionary<string,string>>";

// Process-wide and held outside the instance, so a hook can be set before any LocalizationSystem
// exists. It is empty until then, and Initialize tests it before the call.
LocalizationSystem::BreadcrumbHook& Breadcrumb() {
    static LocalizationSystem::BreadcrumbHook hook;
    return hook;
}

// One pass from left to right; inserted text is not searched again. The searched text must not be
// empty, because it would match at the same position forever.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = text.find(from);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (; pos != std::string::npos; pos = text.find(from, start)) {
        out.append(text, start, pos - start);
        out.append(to);
        start = pos + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

// Text of nothing but blanks gives an empty view, which the JSON parser then rejects. The function
// calls itself after a byte-order mark so that blanks behind the mark go as well.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    // A byte-order mark before the object is not part of it.
    std::string_view trimmed = text.substr(first, last - first + 1);
    if (trimmed.starts_with("\xEF\xBB\xBF")) trimmed = Trim(trimmed.substr(3));
    return trimmed;
}

// Word separators for title case.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' || c == 0x00A0 ||
           c == 0x2007 || c == 0x202F || c == 0x3000;
}

// Characters that can stand before a word's first letter without being it:
// ASCII digits and punctuation and the common non-ASCII punctuation of the
// table's languages (Spanish inverted marks, guillemets, typographic quotes
// and dashes, CJK and full-width punctuation).
bool IsLeadingMark(char32_t c) {
    // In ASCII, whatever is no letter counts as a mark, including digits and control characters.
    if (c < 0x80) return !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'));
    return c == 0x00A1 || c == 0x00BF || c == 0x00AB || c == 0x00BB || (c >= 0x2010 && c <= 0x2027) ||
           (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F);
}

// A lower-case letter (the simple mapping leaves "ß" as it is, so it is named).
bool IsLowerLetter(char32_t c) {
    return UnicodeCase::ToUpper(c) != c || c == 0x00DF;
}
bool IsUpperLetter(char32_t c) {
    return UnicodeCase::ToLower(c) != c;
}

// Fills both lists in step. A byte that does not decode is stored by its value and marked invalid,
// so that it can be written back unchanged. The loop relies on DecodeUtf8 moving pos forward on
// failure too.
std::vector<char32_t> Decode(std::string_view text, std::vector<bool>& valid) {
    std::vector<char32_t> points;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t c = 0;
        bool ok = UnicodeCase::DecodeUtf8(text, pos, c);
        points.push_back(ok ? c : static_cast<unsigned char>(text[start]));
        valid.push_back(ok);
    }
    return points;
}

// Works word by word: the first letter goes to upper case and the rest to lower case, unless the
// whole word is an acronym. "¡hOLA FAQ" becomes "¡Hola FAQ". Blanks are copied as they are, so
// spacing is kept.
std::string ToTitleCase(std::string_view text) {
    std::vector<bool> valid;
    std::vector<char32_t> points = Decode(text, valid);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < points.size()) {
        // The valid test matters: a stray byte 0xA0 is stored under the same number as a no-break
        // space and must not split the word.
        if (valid[i] && IsBlank(points[i])) {
            UnicodeCase::AppendUtf8(out, points[i++]);
            continue;
        }
        // The word is scanned to its end before anything is written, because one lower-case letter
        // at the end decides that it is no acronym.
        std::size_t end = i;
        bool hasUpper = false;
        bool hasLower = false;
        while (end < points.size() && !(valid[end] && IsBlank(points[end]))) {
            if (valid[end]) {
                hasUpper = hasUpper || IsUpperLetter(points[end]);
                hasLower = hasLower || IsLowerLetter(points[end]);
            }
            ++end;
        }
        bool keep = hasUpper && !hasLower;  // an acronym such as "USD" or "FAQ"
        bool firstLetterDone = false;
        for (; i < end; ++i) {
            char32_t c = points[i];
            if (!valid[i]) {
                out.push_back(static_cast<char>(c));
                continue;
            }
            if (!keep) {
                // The first character that is no leading mark ends the search, even one without
                // case such as a Japanese character; everything after it is lowered.
                if (!firstLetterDone && !IsLeadingMark(c)) {
                    c = UnicodeCase::ToUpper(c);
                    firstLetterDone = true;
                } else if (firstLetterDone) {
                    c = UnicodeCase::ToLower(c);
                }
            }
            UnicodeCase::AppendUtf8(out, c);
        }
    }
    return out;
}

// The case comes last. Upper case would turn the two characters "\n" into "\N" and lower case
// would change "#COMMA#", and neither would be found any more. Title case also needs the real line
// break to see where a new word starts.
std::string TextProcessing(std::string text, TextCase textCase) {
    ReplaceAll(text, "#COMMA#", ",");
    ReplaceAll(text, "\\n", "\n");
    return LocalizationSystem::ApplyCase(text, textCase);
}

}  // namespace

// ---- loading ---------------------------------------------------------------

std::optional<LocalizationSystem::ParsedTable> LocalizationSystem::ParseTable(std::string_view body,
                                                                              std::string& error) {
    // The ordered variant keeps the file's order, which decides which language is first and how
    // its keys are listed; the plain json type would sort the names.
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(Trim(body));
    } catch (const nlohmann::json::exception& e) {
        error = std::string("the string table is no valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "the string table is no JSON object";
        return std::nullopt;
    }
    ParsedTable parsed;
    bool first = true;
    for (const auto& [name, texts] : json.items()) {
        auto language = SupportedLanguages::Parse(name);
        if (!language) {
            // One unknown language, or one text of a wrong type, rejects the whole table rather
            // than being left out.
            error = "the string table names an unknown language \"" + name + "\"";
            return std::nullopt;
        }
        if (!texts.is_object()) {
            error = "the texts of " + name + " are no JSON object";
            return std::nullopt;
        }
        Table table;
        std::vector<std::string> keys;
        for (const auto& [key, text] : texts.items()) {
            if (text.is_null()) {
                // A null text is kept as an empty one, for which Localize returns the key.
                table[key] = std::string();
            } else if (text.is_string()) {
                table[key] = text.get<std::string>();
            } else {
                error = "the text of \"" + key + "\" in " + name + " is no string";
                return std::nullopt;
            }
            if (first) keys.push_back(key);
        }
        // A language listed twice (also as "Hugarian" and "Hungarian") keeps its last table.
        parsed.languages[*language] = std::move(table);
        if (first) parsed.firstLanguageKeys = std::move(keys);
        first = false;
    }
    return parsed;
}

// Swaps texts and key list together, so that both come from the same file.
void LocalizationSystem::Apply(ParsedTable table) {
    languageData_ = std::move(table.languages);
    firstLanguageKeys_ = std::move(table.firstLanguageKeys);
    // The time formats come from the table just loaded.
    LocalizationExtensions::ClearTimeFormats();
}

engine::Routine LocalizationSystem::Initialize() {
    // The flag is set on success alone, so a load that failed can be tried again, while a call
    // after success does nothing.
    if (isInitialized_) co_return;
    const engine::Assets& assets = GetWorld().GetAssets();
    LocalizationBreadcrumb breadcrumb;
    breadcrumb.location = (assets.Root() / LOCALIZATION_FILE).string();
    breadcrumb.expectedType = kExpectedType;
    std::optional<std::string> body = assets.LoadText(LOCALIZATION_FILE);
    // No request is made; the code tells whether the file could be read.
    breadcrumb.responseCode = body ? 200 : 404;
    breadcrumb.body = body.value_or(std::string());
    // Called before parsing, so the hook also gets a body that turns out to be broken.
    if (const BreadcrumbHook& hook = Breadcrumb()) hook(breadcrumb);

    std::string error;
    std::optional<ParsedTable> parsed;
    if (!body) {
        error = "the string table " + std::string(LOCALIZATION_FILE) + " cannot be read" +
                (assets.LastError().empty() ? std::string() : ": " + assets.LastError());
    } else {
        parsed = ParseTable(*body, error);
    }
    if (!parsed) {
        // The reason is kept in the instance as well as logged and thrown, so it can still be read
        // after the routine has ended.
        loadError_ = error;
        std::runtime_error failure(error);
        CoreLogger::Exception(failure, LogSeverity::Error, "while loading the string table");
        throw failure;
    }
    loadError_.clear();
    Apply(std::move(*parsed));
    // Set before the event is raised, so listeners find the table in place and can translate at
    // once. Their exceptions leave the routine, but the system stays initialized.
    isInitialized_ = true;
    ActionExtensions::Fire(OnSystemInitialized);
    co_return;
}

// Parses the file afresh and leaves the loaded state alone. A read or parse error is dropped and
// gives an empty list.
std::vector<std::string> LocalizationSystem::ReadKeysDirectly() const {
    std::optional<std::string> body = GetWorld().GetAssets().LoadText(LOCALIZATION_FILE);
    if (!body) return {};
    std::string error;
    auto parsed = ParseTable(*body, error);
    return parsed ? std::move(parsed->firstLanguageKeys) : std::vector<std::string>{};
}

void LocalizationSystem::SetBreadcrumbHook(BreadcrumbHook hook) {
    Breadcrumb() = std::move(hook);
}

// ---- translating -----------------------------------------------------------

std::optional<SupportedLanguage> LocalizationSystem::ResolveLanguage() {
    LocalizationSystem* self = Instance();
    // Without a loaded table there is no language to choose, which callers answer by returning the
    // key.
    if (!self || self->languageData_.empty()) return std::nullopt;
    const auto& data = self->languageData_;
    StorageSystem* storage = StorageSystem::Instance();
    bool storageReady = storage && storage->IsInitialized();
    SupportedLanguage current = storageReady ? storage->storedCurrentLanguage.Value() : GetSystemLanguage();
    if (data.contains(current)) return current;
    if (storageReady) {
        // The table lacks the stored language, so the device's language replaces it in storage.
        // With Polish stored, a German device and a table of English and German, German is stored
        // and returned.
        SetInitialLanguage();
        current = storage->storedCurrentLanguage.Value();
    } else {
        current = GetSystemLanguage();
    }
    if (data.contains(current)) return current;
    // Returned without checking the table. If English is missing too, FindText finds nothing and
    // Localize ends at the key.
    return SupportedLanguage::English;
}

// Returns the text as loaded, with markers and case untouched. None means no such language or key;
// an empty text is still a result.
std::optional<std::string> LocalizationSystem::FindText(SupportedLanguage language, std::string_view key) {
    LocalizationSystem* self = Instance();
    if (!self) return std::nullopt;
    auto table = self->languageData_.find(language);
    if (table == self->languageData_.end()) return std::nullopt;
    auto text = table->second.find(std::string(key));
    if (text == table->second.end()) return std::nullopt;
    return text->second;
}

std::string LocalizationSystem::Localize(std::string_view key, TextCase textCase) {
    if (key.empty()) return std::string(key);
    std::optional<SupportedLanguage> language = ResolveLanguage();
    if (!language) return std::string(key);
    std::optional<std::string> text = FindText(*language, key);
    // English steps in for a key the language lacks, but not for one whose text is empty: that
    // gives the key itself.
    if (!text) text = FindText(SupportedLanguage::English, key);
    if (!text || text->empty()) return std::string(key);
    return TextProcessing(std::move(*text), textCase);
}

std::string LocalizationSystem::ApplyCase(std::string_view text, TextCase textCase) {
    switch (textCase) {
        case TextCase::UPPERCASE:
            return UnicodeCase::ToUpper(text);
        case TextCase::lowercase:
            return UnicodeCase::ToLower(text);
        case TextCase::Capitalized:
            return text.empty() ? std::string() : StringExtensions::FirstLetterToUpperCase(text);
        case TextCase::TitleCase:
            return ToTitleCase(text);
        case TextCase::AsIs:
        default:
            return std::string(text);
    }
}

// May name a language that the table does not hold, as it looks at the device alone;
// ResolveLanguage checks that afterwards.
SupportedLanguage LocalizationSystem::GetSystemLanguage() {
    return LanguageCodes::FromDeviceLanguage(CultureInfo::Current().twoLetterLanguageName);
}

void LocalizationSystem::SetInitialLanguage() {
    StorageSystem* storage = StorageSystem::Instance();
    if (!storage || !storage->IsInitialized()) return;
    SupportedLanguage system = GetSystemLanguage();
    // An equal value returns early, so the updated flag is raised for a real change and not on
    // each call.
    if (system == storage->storedCurrentLanguage.Value()) return;
    storage->storedCurrentLanguage.SetValue(system);
    storage->storedCurrentLanguageUpdated.SetValue(true);
}

std::vector<std::string> LocalizationSystem::GetKeys() const {
    // Before a table is loaded, each call reads and parses the file again. If that fails, the
    // result still holds NOT_SET, which always comes first.
    std::vector<std::string> found = languageData_.empty() ? ReadKeysDirectly() : firstLanguageKeys_;
    std::vector<std::string> keys;
    keys.reserve(found.size() + 1);
    keys.emplace_back(NOT_SET);
    keys.insert(keys.end(), found.begin(), found.end());
    return keys;
}

}  // namespace trelvik
