#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace trelvik {

enum class ParameterType { String = 0, Long = 1, Double = 2 };

// One typed parameter of an analytics event. The constructor fixes the type:
// a bool travels as the text "true" or "false".
class CustomAnalyticsParameter {
public:
    CustomAnalyticsParameter(std::string name, bool value);
    CustomAnalyticsParameter(std::string name, std::string value);
    CustomAnalyticsParameter(std::string name, const char* value);
    CustomAnalyticsParameter(std::string name, std::int64_t value);
    CustomAnalyticsParameter(std::string name, int value);
    CustomAnalyticsParameter(std::string name, double value);

    const std::string& parameterName() const { return _parameterName; }
    ParameterType parameterType() const { return _parameterType; }
    const std::variant<std::string, std::int64_t, double>& parameterValue() const { return _parameterValue; }

    // The value's text: strings as they are, numbers in the invariant form.
    std::string ValueText() const;

    bool operator==(const CustomAnalyticsParameter&) const = default;

private:
    std::string _parameterName;
    std::variant<std::string, std::int64_t, double> _parameterValue;
    ParameterType _parameterType;
};

}  // namespace trelvik
