#pragma once

#include <exception>
#include <string>

#include "app/core/logging/AbstractLogger.h"

namespace trelvik {

// Logs an exception caught while doing `what` on the channel, as an error:
// it reaches the crash-report kit, and the console when the channel is open
// at Error. The record's message names what was being done.
inline void LogCaughtException(std::string channel, const std::string& what, std::exception_ptr error) {
    ExceptionInfo info(error);
    info.message = info.message.empty() ? what : what + ": " + info.message;
    AbstractLogger::Exception(std::move(channel), std::move(info), LogSeverity::Error);
}

}  // namespace trelvik
