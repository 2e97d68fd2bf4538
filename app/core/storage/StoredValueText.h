#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trelvik {

// A stored text that does not fit its type. The message names the expected type,
// never the text itself (stored values may be personal data).
class StoredValueFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text forms of the values that stored items persist. Numbers are written in the
// invariant form (a decimal point, no grouping, the shortest text that reads back
// the same value) whatever the device's locale; reading also takes a decimal
// comma, which devices with such a locale wrote in earlier versions.
class StoredValueText {
public:
    // "True" / "False"; reading ignores case and surrounding white space.
    static std::string FormatBool(bool value);
    static bool ParseBool(std::string_view text);

    // Decimal integers; reading takes surrounding white space and a leading '+' or '-'.
    static std::string FormatInt(std::int32_t value);
    static std::int32_t ParseInt(std::string_view text);
    static std::string FormatLong(std::int64_t value);
    static std::int64_t ParseLong(std::string_view text);

    // Shortest round-trip text ("0.1", "1e+20"); "Infinity", "-Infinity" and "NaN"
    // for the values that have no digits. Reading takes a decimal point or a
    // decimal comma (not both), an exponent, and surrounding white space.
    static std::string FormatFloat(float value);
    static float ParseFloat(std::string_view text);
    static std::string FormatDouble(double value);
    static double ParseDouble(std::string_view text);

    // The double whose shortest text equals the float's shortest text, so a float
    // written as a JSON number reads "0.1" rather than "0.10000000149011612".
    // Reading the number back as float gives the same float.
    static double FloatToJsonNumber(float value);
};

}  // namespace trelvik
