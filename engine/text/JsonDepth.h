#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// How deeply a JSON text nests its arrays and objects, found by one pass over
// the text without parsing it. Readers of outside input (answers, remote
// configuration, stored values, request bodies) check it before the parser
// sees the text, so no recursive walk over a parsed value (printing, copying,
// comparing, reading records, redacting) can run out of stack.
class JsonDepth {
public:
    // What every reader of outside input accepts: far deeper than any answer,
    // configuration value or stored value of ours nests.
    static constexpr std::size_t kLimit = 256;

    // The deepest nesting in the text: the most '[' and '{' open at once,
    // counted outside strings. Stops at limit + 1 once the text goes past
    // `limit`. Malformed text is measured as far as it goes; the parser
    // refuses it afterwards.
    static std::size_t Measure(std::string_view text, std::size_t limit = kLimit);

    static bool IsWithin(std::string_view text, std::size_t limit = kLimit) { return Measure(text, limit) <= limit; }

    // The same for a parsed value, walked without recursion (a scalar is 0).
    static std::size_t MeasureValue(const nlohmann::json& value, std::size_t limit = kLimit);
    static bool IsValueWithin(const nlohmann::json& value, std::size_t limit = kLimit) {
        return MeasureValue(value, limit) <= limit;
    }

    // "the JSON text is nested deeper than 256 levels" when it is; empty otherwise.
    static std::string Problem(std::string_view text, std::size_t limit = kLimit);
    static std::string ValueProblem(const nlohmann::json& value, std::size_t limit = kLimit);

private:
    static std::string TooDeep(std::size_t limit);
};

}  // namespace engine
