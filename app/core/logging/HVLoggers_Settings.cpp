/*
 * Converts the logger settings to and from JSON through the to_json and from_json functions that
 * nlohmann::json finds by argument type, so the list of loggers and each severity are converted by
 * their own overloads.
 */
#include "app/core/logging/HVLoggers_Settings.h"

#include <nlohmann/json.hpp>

namespace trelvik {

void to_json(nlohmann::json& json, const HVLoggerSettings& settings) {
    json = nlohmann::json{{"ChannelName", settings.ChannelName},
                          {"Status", settings.Status},
                          {"MinimumSeverity", settings.MinimumSeverity}};
}

void from_json(const nlohmann::json& json, HVLoggerSettings& settings) {
    if (!json.is_object()) throw std::invalid_argument("a logger entry is an object");
    settings.ChannelName = json.at("ChannelName").get<std::string>();
    // The default stands in only for a missing key; a value of the wrong type still throws.
    settings.Status = json.value("Status", false);
    settings.MinimumSeverity = json.value("MinimumSeverity", LogSeverity::Warning);
}

void to_json(nlohmann::json& json, const HVLoggers_Settings& settings) {
    json = nlohmann::json{{"LogsEnabled", settings.LogsEnabled},
                          {"SkipLoggersSelectUI", settings.SkipLoggersSelectUI},
                          {"Loggers", settings.Loggers}};
}

void from_json(const nlohmann::json& json, HVLoggers_Settings& settings) {
    if (!json.is_object()) throw std::invalid_argument("the logger settings are an object");
    settings.LogsEnabled = json.value("LogsEnabled", false);
    settings.SkipLoggersSelectUI = json.value("SkipLoggersSelectUI", false);
    // One bad entry makes this throw after both flags have been assigned, so a caller that catches
    // the error holds partly read settings.
    settings.Loggers = json.value("Loggers", std::vector<HVLoggerSettings>{});
}

}  // namespace trelvik
