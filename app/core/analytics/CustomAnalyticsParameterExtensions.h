#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/analytics/CustomAnalyticsParameter.h"
#include "kits/analytics/AnalyticsKit.h"

namespace trelvik {

// Turns event parameters into what the two outside services take.
struct CustomAnalyticsParameterExtensions {
    // The longest text the analytics service takes, in UTF-16 code units.
    static constexpr std::size_t kMaxStringValueLength = 100;

    using StringDictionary = std::vector<std::pair<std::string, std::string>>;

    // One analytics-service parameter per element, in order; null parameters
    // are left out.
    static std::vector<kits::AnalyticsParameter> ToAnalyticsServiceParameters(
        const std::vector<CustomAnalyticsParameter>& parameters);
    // String, Long and Double become the service's text, integer and
    // floating-point parameters. A text longer than 100 UTF-16 code units is
    // cut to its first 100 (never inside a character) and an Error line on
    // the "Analytics" channel names the parameter and shows the cut text.
    static kits::AnalyticsParameter ToAnalyticsServiceParameter(const CustomAnalyticsParameter& parameter);

    // Name to value text for the attribution service, uncut. A later
    // parameter of the same name replaces the earlier one's value in its
    // place; null parameters are left out.
    static StringDictionary ToStringDictionary(const std::vector<CustomAnalyticsParameter>& parameters);

    // The number of UTF-16 code units of UTF-8 text (a byte that starts no
    // well-formed character counts as one unit, as its replacement would).
    static std::size_t Utf16Length(std::string_view text);
    // The longest start of the text of at most maxUnits UTF-16 code units
    // that ends on a character boundary.
    static std::string TruncateUtf16(std::string_view text, std::size_t maxUnits);
};

}  // namespace trelvik
