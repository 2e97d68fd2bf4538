/*
 * Maps severities to their names and back, and reads them from JSON as either form. Both
 * directions use one name table, and input that matches no severity throws std::invalid_argument.
 */
#include "app/core/logging/LogSeverity.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace trelvik {

namespace {
// The position of a name is the number of its enumerator, so the order here must follow
// LogSeverity.
constexpr std::array<const char*, 8> kNames{"Debug", "Info",     "Notice", "Warning",
                                            "Error", "Critical", "Alert",  "Emergency"};
}

const char* ToString(LogSeverity severity) {
    // A negative value wraps to a huge index, so the single upper check covers both ends.
    auto index = static_cast<std::size_t>(severity);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

std::optional<LogSeverity> ParseLogSeverity(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<LogSeverity>(i);
    return std::nullopt;
}

void to_json(nlohmann::json& json, LogSeverity severity) {
    json = ToString(severity);
}

void from_json(const nlohmann::json& json, LogSeverity& severity) {
    if (json.is_string()) {
        auto parsed = ParseLogSeverity(json.get_ref<const std::string&>());
        if (!parsed) throw std::invalid_argument("unknown severity \"" + json.get<std::string>() + "\"");
        severity = *parsed;
        return;
    }
    if (json.is_number_integer()) {
        auto value = json.get<long long>();
        // Checked before the cast: 7 gives Emergency, 8 throws.
        if (value < 0 || value >= static_cast<long long>(kNames.size()))
            throw std::invalid_argument("severity out of range: " + std::to_string(value));
        severity = static_cast<LogSeverity>(value);
        return;
    }
    throw std::invalid_argument("a severity is a name or a number, not " + std::string(json.type_name()));
}

}  // namespace trelvik
