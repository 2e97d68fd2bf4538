#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace trelvik {

enum class LogSeverity {
    Debug = 0,
    Info = 1,
    Notice = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
    Alert = 6,
    Emergency = 7,
};

// The member name ("Info").
const char* ToString(LogSeverity severity);
// A member name, exactly as written; none for anything else.
std::optional<LogSeverity> ParseLogSeverity(std::string_view name);

// In settings assets a severity is its member name or its number.
void to_json(nlohmann::json& json, LogSeverity severity);
void from_json(const nlohmann::json& json, LogSeverity& severity);

}  // namespace trelvik
