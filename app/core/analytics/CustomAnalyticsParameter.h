#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace trelvik {

enum class ParameterType { String = 0, Long = 1, Double = 2 };

// The member name of the type ("String", "Long", "Double").
const char* ParameterTypeName(ParameterType type);

// One typed parameter of an analytics event. The constructor fixes the type,
// and every argument type has exactly one constructor:
// - a flag travels as the text "true" or "false";
// - texts (std::string, string literals, string views) as String;
// - any integer as Long (an unsigned value above the 64-bit signed range is
//   clamped to its maximum);
// - float and double as Double.
// A null text (std::nullopt, a null const char*) makes a null String
// parameter: the event then goes out without it.
class CustomAnalyticsParameter {
public:
    using Value = std::variant<std::string, std::int64_t, double>;

    CustomAnalyticsParameter(std::string name, bool value);
    CustomAnalyticsParameter(std::string name, std::string value);
    CustomAnalyticsParameter(std::string name, std::string_view value);
    CustomAnalyticsParameter(std::string name, const char* value);
    CustomAnalyticsParameter(std::string name, std::optional<std::string> value);
    // A single character is neither a text nor a number here: say which.
    CustomAnalyticsParameter(std::string name, char value) = delete;

    template <std::integral Integer>
        requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
    CustomAnalyticsParameter(std::string name, Integer value)
        : CustomAnalyticsParameter(std::move(name), Value(ToInt64(value)), ParameterType::Long) {}

    template <std::floating_point Floating>
    CustomAnalyticsParameter(std::string name, Floating value)
        : CustomAnalyticsParameter(std::move(name), Value(static_cast<double>(value)), ParameterType::Double) {}

    const std::string& parameterName() const { return _parameterName; }
    ParameterType parameterType() const { return _parameterType; }
    const Value& parameterValue() const { return _parameterValue; }
    // A String parameter made from a null text.
    bool IsNull() const { return _isNull; }

    // The value's text: strings as they are (a null one empty), integers in
    // decimal, floating-point values in their shortest round-trip form with
    // a decimal point, whatever the device's locale.
    std::string ValueText() const;

    // "name: value (Type)".
    std::string ToString() const;
    // The listing of log lines: a line "{", one line per parameter made of a
    // tab, the name, ": ", the value's text and ",", then "}".
    static std::string ToJsonLikeString(const std::vector<CustomAnalyticsParameter>& parameters);

    bool operator==(const CustomAnalyticsParameter&) const = default;

private:
    CustomAnalyticsParameter(std::string name, Value value, ParameterType type);

    template <std::integral Integer>
    static std::int64_t ToInt64(Integer value) {
        if constexpr (std::is_unsigned_v<Integer> && sizeof(Integer) >= sizeof(std::int64_t)) {
            constexpr auto max = static_cast<Integer>(std::numeric_limits<std::int64_t>::max());
            return value > max ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(value);
        } else {
            return static_cast<std::int64_t>(value);
        }
    }

    std::string _parameterName;
    Value _parameterValue;
    ParameterType _parameterType;
    bool _isNull = false;
};

}  // namespace trelvik
