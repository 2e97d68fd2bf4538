#include "app/core/logging/LoggerSettings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/core/logging/HVLoggers_Settings.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/logging/LoggersDispatcher.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {
constexpr const char* kPrefix = "[HVLoggers_Settings] ";
}

std::string LoggerSettings::ChannelOf(std::string loggerName) {
    static constexpr std::string_view kLogger = "Logger";
    for (auto at = loggerName.find(kLogger); at != std::string::npos; at = loggerName.find(kLogger, at))
        loggerName.erase(at, kLogger.size());
    return loggerName;
}

bool LoggerSettings::Apply(engine::World& world) {
    const auto& assets = world.GetAssets();
    if (!assets.Exists(HVLoggers_Settings::kAssetName)) return false;
    auto json = assets.LoadJson(HVLoggers_Settings::kAssetName);
    if (!json || !json->is_object()) {
        LogUtils::WriteToConsole(LogSeverity::Warning,
                                 std::string(kPrefix) + "unreadable, channels left as they are: " +
                                     (json ? std::string("not an object") : assets.LastError()));
        return false;
    }
    const auto loggers = json->value("Loggers", nlohmann::json::array());
    if (!loggers.is_array()) {
        LogUtils::WriteToConsole(
            LogSeverity::Warning,
            std::string(kPrefix) + "\"Loggers\" is not a list, channels left as they are");
        return false;
    }

    LoggersDispatcher::CreateInstance(world);
    for (std::size_t i = 0; i < loggers.size(); ++i) {
        HVLoggerSettings entry;
        try {
            entry = loggers[i].get<HVLoggerSettings>();
        } catch (const std::exception& e) {
            LogUtils::WriteToConsole(LogSeverity::Warning, std::string(kPrefix) + "entry " +
                                                               std::to_string(i) + " skipped: " + e.what());
            continue;
        }
        if (entry.Status) {
            LogUtils::SetChannelLogLevel(ChannelOf(entry.ChannelName), entry.MinimumSeverity);
        } else {
            LogUtils::RemoveChannel(entry.ChannelName);
        }
    }
    return true;
}

}  // namespace trelvik
