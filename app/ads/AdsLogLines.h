#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "app/core/logging/ChannelLoggers.h"

namespace trelvik::ads_log {

// One information line on the ads channel.
inline void Info(std::string text) {
    AdsLogger::Log([text = std::move(text)] { return text; }, LogSeverity::Info);
}

// Seconds as the ads lines show them: at most two decimals, no trailing zeros.
inline std::string Seconds(double seconds) {
    const double rounded = std::round(seconds * 100.0) / 100.0;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded).ptr;
    return std::string(buffer, end);
}

}  // namespace trelvik::ads_log
