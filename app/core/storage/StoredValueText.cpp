/*
 * Turns stored values into text and back through std::to_chars and std::from_chars, which ignore
 * the locale, so a text reads the same on every device. The public parse methods share one
 * pattern: trim the text, read it strictly to its last character, and throw StoredValueFormatError
 * on anything left over. Integers and reals each go through one template, instantiated per width.
 * No state is kept between calls.
 */
#include "app/core/storage/StoredValueText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace trelvik {
namespace {

// A fixed ASCII set, so the result does not hang on the C locale as std::isspace would.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// std::from_chars takes neither white space nor a leading '+', so both are removed first. A value
// outside Int also throws: "2147483648" fails as a 32-bit integer but reads as a 64-bit one.
template <typename Int>
Int ParseInteger(std::string_view text, const char* typeName) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // Without this, "+-5" would lose its plus and read as -5; emptying the text makes it fail
        // below.
        if (!digits.empty() && digits.front() == '-') digits = {};
    }
    Int value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects trailing text: "12x" parses as 12 but stops before the 'x'.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        throw StoredValueFormatError(std::string("stored text is not a valid ") + typeName);
    }
    return value;
}

template <typename Real>
std::string FormatReal(Real value) {
    // NaN and the infinities get fixed spellings here, because to_chars would write "nan" and
    // "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room and its error code is not checked.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

template <typename Real>
Real ParseReal(std::string_view text, const char* typeName) {
    // Returns Real in name only, so that callers can write "return fail()" in a function that
    // needs a value.
    const auto fail = [typeName]() -> Real {
        throw StoredValueFormatError(std::string("stored text is not a valid ") + typeName);
    };
    std::string_view trimmed = Trim(text);
    if (trimmed.empty()) return fail();

    // Named values first, so that "Infinity" and "NaN" round-trip.
    bool negative = false;
    // The sign is taken off here and applied to the result at the end, which gives named values
    // and digits the same handling.
    std::string_view unsigned_text = trimmed;
    if (unsigned_text.front() == '+' || unsigned_text.front() == '-') {
        negative = unsigned_text.front() == '-';
        unsigned_text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(unsigned_text, "infinity") || EqualsIgnoreCase(unsigned_text, "inf")) {
        return negative ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
    }
    if (EqualsIgnoreCase(unsigned_text, "nan")) return std::numeric_limits<Real>::quiet_NaN();

    // Only digits, one separator, and an exponent are accepted; a decimal comma
    // becomes a point.
    std::string normalised;
    normalised.reserve(trimmed.size());
    bool sawPoint = false, sawComma = false;
    // A comma is always a decimal mark, never grouping: "1,5" becomes "1.5" and "1,234" reads as
    // 1.234.
    for (char c : unsigned_text) {
        if (c == ',') {
            sawComma = true;
            c = '.';
        } else if (c == '.') {
            sawPoint = true;
        } else if (!((c >= '0' && c <= '9') || c == 'e' || c == 'E' || c == '+' || c == '-')) {
            return fail();
        }
        normalised.push_back(c);
    }
    if (sawPoint && sawComma) return fail();
    // One sign is already gone, so a second one, as in "--5", must fail here; from_chars would
    // accept the minus. Signs inside an exponent, as in "1e-5", still pass.
    if (normalised.empty() || normalised.front() == '+' || normalised.front() == '-') return fail();

    Real value{};
    const char* begin = normalised.data();
    const char* end = begin + normalised.size();
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // Repeated separators fail here: "1.2.3" stops at the second point, short of the end. So do
    // values out of range, such as "1e999".
    if (result.ec != std::errc{} || result.ptr != end) return fail();
    return negative ? -value : value;
}

}  // namespace

std::string StoredValueText::FormatBool(bool value) { return value ? "True" : "False"; }

bool StoredValueText::ParseBool(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (EqualsIgnoreCase(trimmed, "true")) return true;
    if (EqualsIgnoreCase(trimmed, "false")) return false;
    throw StoredValueFormatError("stored text is not a valid boolean");
}

std::string StoredValueText::FormatInt(std::int32_t value) { return std::to_string(value); }

std::int32_t StoredValueText::ParseInt(std::string_view text) {
    return ParseInteger<std::int32_t>(text, "32-bit integer");
}

std::string StoredValueText::FormatLong(std::int64_t value) { return std::to_string(value); }

std::int64_t StoredValueText::ParseLong(std::string_view text) {
    return ParseInteger<std::int64_t>(text, "64-bit integer");
}

std::string StoredValueText::FormatFloat(float value) { return FormatReal(value); }

float StoredValueText::ParseFloat(std::string_view text) { return ParseReal<float>(text, "float"); }

std::string StoredValueText::FormatDouble(double value) { return FormatReal(value); }

double StoredValueText::ParseDouble(std::string_view text) { return ParseReal<double>(text, "double"); }

// Goes through text on purpose: 0.1f is written as "0.1", and that text is read as the double
// nearest to 0.1. Values that are not finite have no digits to pass on, so they are widened
// directly.
double StoredValueText::FloatToJsonNumber(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double widened = 0.0;
    std::from_chars(buffer.data(), written.ptr, widened);
    return widened;
}

}  // namespace trelvik
