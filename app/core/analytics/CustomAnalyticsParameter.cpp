/*
 * Builds typed event parameters and turns them into text. The public constructors end in the
 * private one, which stores value and type together, so the two agree.
 */
#include "app/core/analytics/CustomAnalyticsParameter.h"

#include <utility>

#include "app/core/storage/StoredValueText.h"

namespace trelvik {

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::String:
            return "String";
        case ParameterType::Long:
            return "Long";
        case ParameterType::Double:
            return "Double";
    }
    return "Unknown";
}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, Value value, ParameterType type)
    : _parameterName(std::move(name)), _parameterValue(std::move(value)), _parameterType(type) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, bool value)
    : CustomAnalyticsParameter(std::move(name), Value(std::string(value ? "true" : "false")), ParameterType::String) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, std::string value)
    : CustomAnalyticsParameter(std::move(name), Value(std::move(value)), ParameterType::String) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, std::string_view value)
    : CustomAnalyticsParameter(std::move(name), std::string(value)) {}

// The null check comes first because a std::string must not be built from a null pointer.
CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, const char* value)
    : CustomAnalyticsParameter(std::move(name), value ? std::optional<std::string>(value) : std::nullopt) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, std::optional<std::string> value)
    : CustomAnalyticsParameter(std::move(name), Value(std::move(value).value_or(std::string())),
                               ParameterType::String) {
    // Moving the text out leaves the optional engaged, so has_value still tells null from empty:
    // std::nullopt stores "" with the flag set, an empty string stores "" without it.
    _isNull = !value.has_value();
}

std::string CustomAnalyticsParameter::ValueText() const {
    // The held alternative decides the format, not the type tag; after text and integer only
    // double remains, so the last std::get cannot throw.
    if (const auto* text = std::get_if<std::string>(&_parameterValue)) return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&_parameterValue)) return StoredValueText::FormatLong(*integer);
    return StoredValueText::FormatDouble(std::get<double>(_parameterValue));
}

std::string CustomAnalyticsParameter::ToString() const {
    return _parameterName + ": " + ValueText() + " (" + ParameterTypeName(_parameterType) + ")";
}

std::string CustomAnalyticsParameter::ToJsonLikeString(const std::vector<CustomAnalyticsParameter>& parameters) {
    std::string listing = "{\n";
    // Null parameters are listed too, with an empty value. An empty list gives just the two braces
    // on separate lines.
    for (const auto& parameter : parameters)
        listing += "\t" + parameter.parameterName() + ": " + parameter.ValueText() + ",\n";
    listing += "}";
    return listing;
}

}  // namespace trelvik
