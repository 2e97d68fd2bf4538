/*
 * Holds the strict scalar readers and the error type behind the record parsers. A reader checks
 * the JSON type, then the range where it matters, and assigns its output last, so a throw leaves
 * the output unchanged. Errors start with an empty path, which the enclosing readers extend from
 * the inside out.
 */
#include "app/records/remoteconfig/RecordJson.h"

#include <cmath>
#include <limits>

#include "engine/text/JsonDepth.h"

namespace trelvik {

namespace {

std::string Describe(const std::string& path, const std::string& problem) {
    return path.empty() ? problem : path + ": " + problem;
}

}  // namespace

// The base class is initialised before the members, so Describe reads both strings before they are
// moved from.
RecordParseError::RecordParseError(std::string path, std::string problem)
    : std::runtime_error(Describe(path, problem)), _path(std::move(path)), _problem(std::move(problem)) {}

RecordParseError RecordParseError::WithParent(const std::string& segment) const {
    std::string path = segment;
    if (!_path.empty()) {
        // An index follows its parent directly while a member name needs a dot: "show_timer"
        // becomes "[1].show_timer", then "banners[1].show_timer".
        if (_path.front() != '[') path += '.';
        path += _path;
    }
    return RecordParseError(std::move(path), _problem);
}

RecordJson::json RecordJson::Parse(std::string_view text) {
    if (auto problem = engine::JsonDepth::Problem(text); !problem.empty()) throw RecordParseError("", problem);
    return json::parse(text);
}

// Builds the error without throwing it; the caller throws.
RecordParseError RecordJson::WrongType(const char* expected, const json& actual) {
    return RecordParseError("", std::string("expected ") + expected + ", got " + actual.type_name());
}

void RecordJson::RequireObject(const json& j, const char* recordName) {
    if (!j.is_object()) {
        throw RecordParseError("", std::string("expected an object for ") + recordName + ", got " + j.type_name());
    }
}

void RecordJson::Read(const json& j, bool& out) {
    if (!j.is_boolean()) throw WrongType("boolean", j);
    out = j.get<bool>();
}

void RecordJson::Read(const json& j, std::int64_t& out) {
    // Must come before the is_number_integer test, which is true for unsigned values as well;
    // there a value above the signed maximum would be converted without a range check.
    if (j.is_number_unsigned()) {
        auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw RecordParseError("", "integer " + j.dump() + " out of range");
        }
        out = static_cast<std::int64_t>(value);
        return;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return;
    }
    if (j.is_number_float()) {
        // 5.0 is accepted as 5; a fraction is not an integer.
        double value = j.get<double>();
        // 2^63 is exact as a double but the largest int64 is not, hence the inclusive lower and
        // exclusive upper bound below.
        constexpr double limit = 9223372036854775808.0;  // 2^63
        if (!std::isfinite(value) || value != std::trunc(value)) {
            throw RecordParseError("", "expected integer, got " + j.dump());
        }
        if (value < -limit || value >= limit) throw RecordParseError("", "integer " + j.dump() + " out of range");
        out = static_cast<std::int64_t>(value);
        return;
    }
    throw WrongType("integer", j);
}

void RecordJson::Read(const json& j, std::int32_t& out) {
    std::int64_t wide = 0;
    Read(j, wide);
    // For example, 3000000000 passes the 64-bit reader and is rejected here.
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        throw RecordParseError("", "integer " + j.dump() + " out of range");
    }
    out = static_cast<std::int32_t>(wide);
}

void RecordJson::Read(const json& j, double& out) {
    // Integers are accepted too, so 4 reads as 4.0.
    if (!j.is_number()) throw WrongType("number", j);
    out = j.get<double>();
}

void RecordJson::Read(const json& j, float& out) {
    double wide = 0;
    Read(j, wide);
    // The check precedes the narrowing, so 1e39 throws instead of being cast to a float that
    // cannot hold it.
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw RecordParseError("", "number " + j.dump() + " out of range");
    }
    out = static_cast<float>(wide);
}

void RecordJson::Read(const json& j, std::string& out) {
    if (!j.is_string()) throw WrongType("string", j);
    out = j.get<std::string>();
}

std::string RecordJson::NormaliseLanguageName(std::string_view name) {
    if (name == "Hugarian") return "Hungarian";
    return std::string(name);
}

}  // namespace trelvik
