/*
 * Converts single JSON values to C++ values and back, the base on which the header's templates
 * build lists, maps, optionals and records. Reading checks the JSON type and range first and
 * throws a RecordParseError with an empty path, which callers that know the key or index extend as
 * the error passes up. An output is assigned only after its checks pass, so a failed read leaves
 * that value as it was.
 */
#include "app/records/backend/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace trelvik {

namespace record_json {

std::string DescribeType(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
    }
    return "an unknown value";
}

// Text where a whole number belongs gives "expected an integer, found a string".
void ThrowWrongType(std::string_view expected, const nlohmann::json& found) {
    throw RecordParseError("", "expected " + std::string(expected) + ", found " + DescribeType(found));
}

namespace {

// A whole number of the given range, from an integer or from a number without fraction.
template <class Int>
Int ReadWholeNumber(const nlohmann::json& j, std::string_view expected) {
    constexpr auto lo = std::numeric_limits<Int>::min();
    constexpr auto hi = std::numeric_limits<Int>::max();
    // Tested before the signed case because is_number_integer also holds for unsigned numbers, and
    // reading 18446744073709551615 as int64 would give -1.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) {
            throw RecordParseError("", "the number " + j.dump() + " is out of range");
        }
        return static_cast<Int>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        // For a 32-bit target -2147483648 passes and -2147483649 throws.
        if (v < static_cast<std::int64_t>(lo) || v > static_cast<std::int64_t>(hi)) {
            throw RecordParseError("", "the number " + j.dump() + " is out of range");
        }
        return static_cast<Int>(v);
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // A number such as 5.0 or 1e3 counts as whole; 2.5 does not.
        if (!std::isfinite(v) || std::trunc(v) != v) {
            throw RecordParseError("", "expected " + std::string(expected) + ", found the fraction " + j.dump());
        }
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (v < static_cast<double>(lo) || v >= -static_cast<double>(lo) || v > static_cast<double>(hi)) {
            throw RecordParseError("", "the number " + j.dump() + " is out of range");
        }
        return static_cast<Int>(v);
    }
    // Does not return, so the function needs no value here.
    ThrowWrongType(expected, j);
}

}  // namespace

// No conversion from numbers: 0 and 1 are refused as booleans.
void ReadValue(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) {
        ThrowWrongType("a boolean", j);
    }
    out = j.get<bool>();
}

void ReadValue(const nlohmann::json& j, std::int32_t& out) {
    out = ReadWholeNumber<std::int32_t>(j, "an integer");
}

void ReadValue(const nlohmann::json& j, std::int64_t& out) {
    out = ReadWholeNumber<std::int64_t>(j, "an integer");
}

void ReadValue(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        ThrowWrongType("a number", j);
    }
    const double v = j.get<double>();
    // A finite value beyond the float range, such as 1e39, throws instead of reaching the
    // narrowing cast.
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw RecordParseError("", "the number " + j.dump() + " is out of range");
    }
    out = static_cast<float>(v);
}

void ReadValue(const nlohmann::json& j, double& out) {
    if (!j.is_number()) {
        ThrowWrongType("a number", j);
    }
    out = j.get<double>();
}

void ReadValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) {
        ThrowWrongType("a string", j);
    }
    out = j.get<std::string>();
}

nlohmann::json WriteValue(bool v) { return nlohmann::json(v); }
nlohmann::json WriteValue(std::int32_t v) { return nlohmann::json(v); }
nlohmann::json WriteValue(std::int64_t v) { return nlohmann::json(v); }
// Widened directly, 0.1f would appear in the text as 0.10000000149011612.
nlohmann::json WriteValue(float v) { return nlohmann::json(FloatForJson(v)); }
nlohmann::json WriteValue(double v) { return nlohmann::json(v); }
nlohmann::json WriteValue(const std::string& v) { return nlohmann::json(v); }

double FloatForJson(float v) {
    // JSON has no form for NaN or infinity; the library dumps them as null, which a member reader
    // then treats as missing.
    if (!std::isfinite(v)) {
        return static_cast<double>(v);
    }
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, v);
    // Starts from the plain widened value, which from_chars leaves in place if it fails. For 0.1f
    // the text is "0.1" and the result is the double 0.1.
    double result = static_cast<double>(v);
    std::from_chars(text, written.ptr, result);
    return result;
}

// Only a reference is kept, so the JSON value must outlive the reader.
RecordReader::RecordReader(const nlohmann::json& j) : _j(j) {
    if (!j.is_object()) {
        ThrowWrongType("an object", j);
    }
}

// Also keeps a reference. WriteFields makes the target an object beforehand, because writing by
// key into an array or a plain value would throw.
RecordWriter::RecordWriter(nlohmann::json& j) : _j(j) {}

}  // namespace record_json
}  // namespace trelvik
