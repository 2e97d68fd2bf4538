#pragma once

#include <string>
#include <string_view>

namespace trelvik {

// The few culture settings the app formats numbers with. A culture is known
// by its name ("de-DE"); the invariant culture has the empty name and the
// language name "iv".
struct CultureInfo {
    std::string name;
    // ISO 639 language of the culture ("de", "fil"); "iv" for the invariant culture.
    std::string twoLetterLanguageName;
    // The decimal mark numbers are written with ("." or ",").
    std::string numberDecimalSeparator = ".";

    bool IsInvariant() const { return name.empty(); }

    static const CultureInfo& Invariant();

    // The culture of a name such as "sv-SE", "sv_SE" or "sv"; the decimal mark
    // follows the language (with the regions that differ from it). An empty
    // name gives the invariant culture; an unknown language gets ".".
    static CultureInfo FromName(std::string_view name);

    // The culture numbers are formatted with when no culture is given: the
    // device's, once the platform layer has set it; the invariant one before.
    static const CultureInfo& Current();
    static void SetCurrent(CultureInfo culture);
};

}  // namespace trelvik
