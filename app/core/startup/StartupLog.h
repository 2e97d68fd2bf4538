#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/events/Event.h"

namespace trelvik {

enum class StartupLogSeverity { Debug, Info, Warning, Error };

// The log lines of the start-up and of the systems it brings up, by channel
// ("Analytics", "AssetManagement", "Trelvik", ...). Listeners read them
// (the runner's --log, tests); exceptions are also written to standard error.
class StartupLog {
public:
    static void Write(std::string_view channel, StartupLogSeverity severity, std::string_view message);
    // An exception that a step or system caught; `what` names where it happened.
    static void Exception(std::string_view channel, std::string_view what, std::exception_ptr error);

    static engine::Event<const std::string& /*channel*/, StartupLogSeverity, const std::string& /*message*/>&
    OnLog();
};

}  // namespace trelvik
