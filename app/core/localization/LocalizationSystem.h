#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/utils/SupportedLanguage.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

enum class TextCase : int {
    AsIs = 0,
    UPPERCASE = 1,
    lowercase = 2,
    Capitalized = 3,
    TitleCase = 4,
};

// What the string table's load hands to the network breadcrumb hook (the
// backend client records it like the answer of a request).
struct LocalizationBreadcrumb {
    std::string location;
    long responseCode = 0;
    std::string contentType;
    std::string body;
    std::string expectedType;
};

// Translates the keys of the string table "localization.json" into the
// current language ("storedCurrentLanguage"), falling back to English and
// then to the key itself, and chooses the first language from the device's.
//
// The table is loaded once by Initialize. Until then Localize returns every
// key as it is and never touches the stored language, so a text shown before
// the load cannot replace the user's choice.
class LocalizationSystem : public Singleton<LocalizationSystem> {
public:
    static constexpr const char* LOCALIZATION_FILE = "localization.json";
    static constexpr const char* NOT_SET = "NOT SET";

    using Table = std::unordered_map<std::string, std::string>;
    using LanguageData = std::map<SupportedLanguage, Table>;
    using BreadcrumbHook = std::function<void(const LocalizationBreadcrumb&)>;

    // Loads and parses the string table from the app's read-only files. On
    // success IsInitialized becomes true and OnSystemInitialized fires. On a
    // missing file or a body that is no valid table the error is kept
    // (LoadError), IsInitialized stays false and the routine ends with a
    // std::runtime_error carrying it. A second call after a successful load
    // does nothing.
    engine::Routine Initialize();

    bool IsInitialized() const { return isInitialized_; }
    engine::Event<> OnSystemInitialized;

    // The reason of the last failed load; empty when none failed.
    const std::string& LoadError() const { return loadError_; }

    // The key translated into the current language, with "#COMMA#" as a comma
    // and a backslash followed by n as a line break, in the given case. A key
    // missing from the current language takes the English text; missing
    // there too, or an empty text, gives the key. A current language that
    // the table lacks is replaced by the device's language (when storage is
    // ready); if that is missing too, English is used. An empty key, or any
    // key while no table is loaded (or no system exists), comes back as is.
    static std::string Localize(std::string_view key, TextCase textCase = TextCase::AsIs);

    // UPPERCASE and lowercase convert every letter (UnicodeCase); Capitalized
    // upper-cases the first letter; TitleCase upper-cases the first letter of
    // each word and lower-cases the rest, leaving words written all in upper
    // case alone; AsIs and unknown values return the text unchanged.
    static std::string ApplyCase(std::string_view text, TextCase textCase);

    // The language of the device's culture (CultureInfo::Current) through the
    // language-code table; English when nothing matches.
    static SupportedLanguage GetSystemLanguage();

    // Stores the device's language as the current one, and marks it to be
    // sent with the next status request, when it differs from the stored one.
    // Does nothing before the storage system is initialised.
    static void SetInitialLanguage();

    // "NOT SET" followed by the keys of the first language of the table in
    // the file's order (for key pickers). While nothing is loaded it reads
    // the file at once, for the keys only: translations still wait for
    // Initialize.
    std::vector<std::string> GetKeys() const;

    // The raw text of a key in one language, as the table holds it; none when
    // that language or key is missing. No fallback and no text processing.
    static std::optional<std::string> FindText(SupportedLanguage language, std::string_view key);

    // The language whose table Localize reads right now (see Localize); none
    // while no table is loaded.
    static std::optional<SupportedLanguage> ResolveLanguage();

    const LanguageData& Languages() const { return languageData_; }

    // Where the load's breadcrumb goes; the backend client installs itself
    // here. Until then nothing is recorded.
    static void SetBreadcrumbHook(BreadcrumbHook hook);

    // The table's text parsed; none (and the reason in `error`) for a text
    // that is no JSON object from language names to objects of texts.
    struct ParsedTable {
        LanguageData languages;
        std::vector<std::string> firstLanguageKeys;
    };
    static std::optional<ParsedTable> ParseTable(std::string_view body, std::string& error);

private:
    // The first language's keys of the file, read and parsed at once; empty
    // when it cannot be read or parsed.
    std::vector<std::string> ReadKeysDirectly() const;
    void Apply(ParsedTable table);

    LanguageData languageData_;
    std::vector<std::string> firstLanguageKeys_;
    bool isInitialized_ = false;
    std::string loadError_;
};

}  // namespace trelvik
