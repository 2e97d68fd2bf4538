/*
 * Writes durations in the current language and keeps the split formats in a process-wide map with
 * one entry per language. GetLocalizedTime looks the language up and, when it has no entry, lets
 * SetTimeFormat fetch the text through LocalizationSystem and split it. An entry stays until
 * ClearTimeFormats empties the map, which LocalizationSystem does whenever it takes over a new
 * table.
 */
#include "app/core/localization/LocalizationExtensions.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

namespace {

using Formats = std::array<std::string, 4>;

std::map<SupportedLanguage, Formats>& TimeFormats() {
    static std::map<SupportedLanguage, Formats> formats;
    return formats;
}

// The four formats of a "time_format" text; none with fewer than four parts
// (parts past the fourth are ignored).
std::optional<Formats> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(';', start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Empty parts count, so ";;;" passes as four empty formats, while a missing text, which
    // Localize returns as the bare key, has one part and fails.
    if (parts.size() < 4) return std::nullopt;
    // Copied into strings because the parts are views into the caller's text.
    return Formats{std::string(parts[0]), std::string(parts[1]), std::string(parts[2]),
                   std::string(parts[3])};
}

// Replaces each "{0}" and searches on behind it, so the inserted number is not scanned again; a
// format without "{0}" comes back unchanged.
std::string Fill(std::string_view format, int value) {
    std::string number = std::to_string(value);
    std::string out;
    std::size_t start = 0;
    for (std::size_t pos = format.find("{0}"); pos != std::string_view::npos;
         pos = format.find("{0}", start)) {
        out.append(format.substr(start, pos - start));
        out.append(number);
        start = pos + 3;
    }
    out.append(format.substr(start));
    return out;
}

}  // namespace

void LocalizationExtensions::ClearTimeFormats() {
    TimeFormats().clear();
}

void LocalizationExtensions::SetTimeFormat() {
    // Runs before the language is read: Localize resolves the language too and may store a new
    // one, and the formats must be filed under the one that results.
    std::string text = LocalizationSystem::Localize(TimeFormatKey, TextCase::AsIs);
    std::optional<SupportedLanguage> language = LocalizationSystem::ResolveLanguage();
    if (!language) return;
    std::optional<Formats> formats = Split(text);
    if (!formats) {
        std::optional<std::string> english =
            LocalizationSystem::FindText(SupportedLanguage::English, TimeFormatKey);
        if (english) formats = Split(*english);
    }
    if (formats) TimeFormats()[*language] = std::move(*formats);
}

std::string LocalizationExtensions::GetLocalizedTime(int size, int days, int hours, int minutes,
                                                     int seconds) {
    std::optional<SupportedLanguage> language = LocalizationSystem::ResolveLanguage();
    if (!language) return TimeFormatKey;
    auto found = TimeFormats().find(*language);
    if (found == TimeFormats().end()) {
        SetTimeFormat();
        // Setting the format may have stored the device's language as the current one.
        language = LocalizationSystem::ResolveLanguage();
        found = language ? TimeFormats().find(*language) : TimeFormats().end();
        // Nothing was kept, so the next call tries to read the formats again.
        if (found == TimeFormats().end()) return TimeFormatKey;
    }
    const Formats& formats = found->second;

    const std::array<int, 4> units{days, hours, minutes, seconds};
    std::string text;
    std::size_t position = 0;
    bool written = false;
    // With size 2 and 0 days, 3 hours, 0 minutes, 5 seconds, the first pass skips the days and
    // writes "3h"; the last one takes the next unit although it is 0, giving "3h 0m". A size of 0
    // or less makes no pass.
    for (int pass = 0; pass < size; ++pass) {
        bool last = pass == size - 1;
        std::size_t unit = units.size();
        if (last && written) {
            unit = position;
        } else {
            for (std::size_t i = position; i < units.size(); ++i) {
                if (units[i] > 0) {
                    unit = i;
                    break;
                }
            }
        }
        if (unit >= units.size()) {
            // Moving past the end keeps the last pass from adding a zero unit: size 3 with 1 day
            // and nothing else gives "1d", not "1d 0h".
            position = units.size();
            continue;
        }
        text += Fill(formats[unit], units[unit]);
        text += ' ';
        position = unit + 1;
        written = true;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.empty() ? Fill(formats[3], 0) : text;
}

}  // namespace trelvik
