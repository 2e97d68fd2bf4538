#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/core/logging/LogSeverity.h"

namespace trelvik {

// One logger of the settings asset: the logger's class name ("AdsLogger"),
// whether its channel is open, and from which severity.
struct HVLoggerSettings {
    std::string ChannelName;
    bool Status = false;
    LogSeverity MinimumSeverity = LogSeverity::Warning;
};

// The designer settings asset "HVLoggers_Settings" (assets/settings/HVLoggers_Settings.json).
struct HVLoggers_Settings {
    static constexpr const char* kAssetName = "settings/HVLoggers_Settings.json";

    bool LogsEnabled = false;
    bool SkipLoggersSelectUI = false;
    std::vector<HVLoggerSettings> Loggers;
};

// An entry needs its "ChannelName"; "Status" is false and "MinimumSeverity"
// Warning when left out.
void to_json(nlohmann::json& json, const HVLoggerSettings& settings);
void from_json(const nlohmann::json& json, HVLoggerSettings& settings);
// The entries are read one by one by LoggerSettings; this reads the two flags
// and every entry, throwing on the first bad one.
void to_json(nlohmann::json& json, const HVLoggers_Settings& settings);
void from_json(const nlohmann::json& json, HVLoggers_Settings& settings);

}  // namespace trelvik
