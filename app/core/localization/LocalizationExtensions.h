#pragma once

#include <array>
#include <string>

namespace trelvik {

// Durations (days, hours, minutes, seconds) written in the current language
// with the four formats of its "time_format" text ("{0}d;{0}h;{0}m;{0}s").
// The formats of a language are read once and kept; loading a string table
// clears them.
struct LocalizationExtensions {
    // At most `size` units, written one after the other with a blank between
    // them: each pass writes the first unit from the current position on that
    // is above 0, except that the last pass, once something was written,
    // writes the next unit even when it is 0. With nothing written, the
    // seconds format with 0. When no language has four formats (no table
    // loaded, or English's "time_format" is broken too), the key "time_format".
    static std::string GetLocalizedTime(int size, int days, int hours, int minutes, int seconds);

    // Reads the current language's "time_format" and keeps its four formats.
    // A text with fewer than four parts is replaced by English's; with fewer
    // than four parts there too, nothing is kept.
    static void SetTimeFormat();

    static void ClearTimeFormats();

    static constexpr const char* TimeFormatKey = "time_format";
};

}  // namespace trelvik
