#pragma once

#include <optional>
#include <string>

#include "app/core/logging/ExceptionInfo.h"
#include "app/core/logging/LogData.h"
#include "app/core/logging/LogSeverity.h"

namespace trelvik {

// Logging on a named channel. An ordinary record only goes to the listeners
// of LogUtils::OnLog, whatever its severity: no console line, and the message
// producer runs only when a listener reads the message. An exception always
// goes to the crash-report service, to the console when its channel is open
// at Error, and then to the OnLog listeners.
//
// The ...OnMain forms make and raise the record on the main thread: from
// another thread they go through the LoggersDispatcher (raised in the next
// frame); on the main thread, or while no dispatcher lives, they run at once.
class AbstractLogger {
public:
    // A record with severity Debug.
    static void Log(std::string channel, MessageFunc messageFunc, SubChannels subChannels = {});
    static void Log(std::string channel, MessageFunc messageFunc, LogSeverity severity,
                    SubChannels subChannels = {});

    static void LogOnMain(std::string channel, MessageFunc messageFunc, SubChannels subChannels = {});
    static void LogOnMain(std::string channel, MessageFunc messageFunc, LogSeverity severity,
                          SubChannels subChannels = {});

    static void Exception(std::string channel, ExceptionInfo exception,
                          LogSeverity severity = LogSeverity::Error,
                          std::optional<std::string> optionalMessage = std::nullopt,
                          SubChannels subChannels = {});
    static void ExceptionOnMainThread(std::string channel, ExceptionInfo exception,
                                      LogSeverity severity = LogSeverity::Error,
                                      std::optional<std::string> optionalMessage = std::nullopt,
                                      SubChannels subChannels = {});
};

// A logger with a fixed channel: every operation of AbstractLogger without
// the channel argument.
template <typename Derived>
class ChannelLogger : public AbstractLogger {
public:
    static std::string Channel() { return std::string(Derived::ChannelName); }

    static void Log(MessageFunc messageFunc, SubChannels subChannels = {}) {
        AbstractLogger::Log(Channel(), std::move(messageFunc), std::move(subChannels));
    }
    static void Log(MessageFunc messageFunc, LogSeverity severity, SubChannels subChannels = {}) {
        AbstractLogger::Log(Channel(), std::move(messageFunc), severity, std::move(subChannels));
    }
    static void LogOnMain(MessageFunc messageFunc, SubChannels subChannels = {}) {
        AbstractLogger::LogOnMain(Channel(), std::move(messageFunc), std::move(subChannels));
    }
    static void LogOnMain(MessageFunc messageFunc, LogSeverity severity, SubChannels subChannels = {}) {
        AbstractLogger::LogOnMain(Channel(), std::move(messageFunc), severity, std::move(subChannels));
    }
    static void Exception(ExceptionInfo exception, LogSeverity severity = LogSeverity::Error,
                          std::optional<std::string> optionalMessage = std::nullopt,
                          SubChannels subChannels = {}) {
        AbstractLogger::Exception(Channel(), std::move(exception), severity, std::move(optionalMessage),
                                  std::move(subChannels));
    }
    static void ExceptionOnMainThread(ExceptionInfo exception, LogSeverity severity = LogSeverity::Error,
                                      std::optional<std::string> optionalMessage = std::nullopt,
                                      SubChannels subChannels = {}) {
        AbstractLogger::ExceptionOnMainThread(Channel(), std::move(exception), severity,
                                              std::move(optionalMessage), std::move(subChannels));
    }
};

}  // namespace trelvik
