#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/logging/ExceptionInfo.h"
#include "app/core/logging/LogData.h"
#include "app/core/logging/LogSeverity.h"
#include "engine/events/Event.h"

namespace trelvik {

// The channels' minimum severities, the event every record goes to, and the
// exception path to the crash-report service and the console. Channel names
// are exact and case-sensitive. Everything here is safe from any thread.
class LogUtils {
public:
    // Raised with every record of every channel, on the thread that logs it.
    static engine::Event<const LogData&>& OnLog();

    // Adds or replaces the channel's entry and writes
    // "[SetChannelLogLevel] <channel> = <severity>" to the console.
    static void SetChannelLogLevel(const std::string& channel, LogSeverity severity);
    static void RemoveChannel(std::string_view channel);
    // Every channel without an entry (test isolation, re-configuration).
    static void ClearChannels();
    // True when the channel has an entry whose minimum is at most the severity.
    static bool ChannelLogLevelOpen(LogSeverity severity, std::string_view channel);

    // Sends the optional message to the crash-report service as a log line and
    // the exception as a non-fatal report; writes the exception text to the
    // console as an error when the channel is open at Error.
    static void LogException(const std::string& channel, const ExceptionInfo& exception,
                             const std::optional<std::string>& optionalMessage = std::nullopt,
                             const SubChannels& subChannels = {});

    // "[UI] [a, b] text" (the channel upper-cased, the sub-channels joined by
    // ", "), or "[UI] text" without sub-channels.
    static std::string ConsoleLine(std::string_view channel, const SubChannels& subChannels,
                                   std::string_view text);
    // Debug, Info and Notice go to the console as information, Warning as a
    // warning, Error and above as errors.
    static void WriteToConsole(LogSeverity severity, std::string_view text);

    // "Exception(<type>) DevMessage:<message> Exception Message:<exception
    // message>\n---\nStackTrace\n<stack trace>", without the DevMessage part
    // when there is no optional message.
    static std::string ExceptionText(const ExceptionInfo& exception,
                                     const std::optional<std::string>& optionalMessage);
};

}  // namespace trelvik
