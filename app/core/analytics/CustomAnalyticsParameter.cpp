#include "app/core/analytics/CustomAnalyticsParameter.h"

#include "app/core/storage/StoredValueText.h"

namespace trelvik {

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, bool value)
    : _parameterName(std::move(name)),
      _parameterValue(std::string(value ? "true" : "false")),
      _parameterType(ParameterType::String) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, std::string value)
    : _parameterName(std::move(name)),
      _parameterValue(std::move(value)),
      _parameterType(ParameterType::String) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, const char* value)
    : CustomAnalyticsParameter(std::move(name), std::string(value ? value : "")) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, std::int64_t value)
    : _parameterName(std::move(name)), _parameterValue(value), _parameterType(ParameterType::Long) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, int value)
    : CustomAnalyticsParameter(std::move(name), static_cast<std::int64_t>(value)) {}

CustomAnalyticsParameter::CustomAnalyticsParameter(std::string name, double value)
    : _parameterName(std::move(name)), _parameterValue(value), _parameterType(ParameterType::Double) {}

std::string CustomAnalyticsParameter::ValueText() const {
    switch (_parameterType) {
        case ParameterType::String:
            return std::get<std::string>(_parameterValue);
        case ParameterType::Long:
            return StoredValueText::FormatLong(std::get<std::int64_t>(_parameterValue));
        case ParameterType::Double:
            return StoredValueText::FormatDouble(std::get<double>(_parameterValue));
    }
    return {};
}

}  // namespace trelvik
