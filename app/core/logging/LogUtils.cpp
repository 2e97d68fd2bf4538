/*
 * Holds the process-wide logging state, which is the OnLog event and the minimum severity of each
 * open channel, and writes the console lines. An exception passed to LogException always goes to
 * the crash reports, while its console line depends on the channel table. The table is guarded by
 * a shared mutex, so threads can check levels at the same time and only changes to it are
 * exclusive.
 */
#include "app/core/logging/LogUtils.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <shared_mutex>

#include "kits/KitRegistry.h"

namespace trelvik {

namespace {
// Written at start-up, read by whichever thread logs an exception.
struct ChannelTable {
    std::shared_mutex mutex;
    // The transparent comparator std::less<> allows lookups by string_view without building a
    // string.
    std::map<std::string, LogSeverity, std::less<>> minimumSeverity;
};

ChannelTable& Channels() {
    // Created on first use, so logging works even from the initialisers of other static objects.
    static ChannelTable table;
    return table;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    // std::toupper is undefined for negative values, so each char goes in as unsigned char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}
}  // namespace

engine::Event<const LogData&>& LogUtils::OnLog() {
    static engine::Event<const LogData&> event;
    return event;
}

void LogUtils::SetChannelLogLevel(const std::string& channel, LogSeverity severity) {
    {
        // The inner block releases the lock before the console is written, so other threads do not
        // wait for that output.
        auto& table = Channels();
        std::unique_lock lock(table.mutex);
        table.minimumSeverity.insert_or_assign(channel, severity);
    }
    WriteToConsole(LogSeverity::Info, "[SetChannelLogLevel] " + channel + " = " + ToString(severity));
}

void LogUtils::RemoveChannel(std::string_view channel) {
    auto& table = Channels();
    std::unique_lock lock(table.mutex);
    if (auto it = table.minimumSeverity.find(channel); it != table.minimumSeverity.end())
        table.minimumSeverity.erase(it);
}

void LogUtils::ClearChannels() {
    auto& table = Channels();
    std::unique_lock lock(table.mutex);
    table.minimumSeverity.clear();
}

bool LogUtils::ChannelLogLevelOpen(LogSeverity severity, std::string_view channel) {
    auto& table = Channels();
    std::shared_lock lock(table.mutex);
    auto it = table.minimumSeverity.find(channel);
    // A channel without an entry is closed at every severity. With a minimum of Warning (3), Error
    // (4) passes and Info (1) does not.
    return it != table.minimumSeverity.end() && it->second <= severity;
}

void LogUtils::LogException(const std::string& channel, const ExceptionInfo& exception,
                            const std::optional<std::string>& optionalMessage,
                            const SubChannels& subChannels) {
    auto crashReports = kits::Registry::CrashReports();
    // The developer's message has no field in the report, so it is logged separately, just before
    // it.
    if (optionalMessage) crashReports->Log(*optionalMessage);
    crashReports->RecordException(
        kits::NonFatalReport{exception.typeName, exception.message, exception.stackTrace});
    if (ChannelLogLevelOpen(LogSeverity::Error, channel))
        WriteToConsole(LogSeverity::Error,
                       ConsoleLine(channel, subChannels, ExceptionText(exception, optionalMessage)));
}

std::string LogUtils::ConsoleLine(std::string_view channel, const SubChannels& subChannels,
                                  std::string_view text) {
    // Channel "Ads" with sub-channels "a" and "b" and the text "no fill" gives "[ADS] [a, b] no
    // fill". Without sub-channels the second bracket is left out.
    std::string line = "[" + UpperCase(channel) + "] ";
    if (!subChannels.empty()) {
        line += "[";
        for (std::size_t i = 0; i < subChannels.size(); ++i) {
            if (i > 0) line += ", ";
            line += subChannels[i];
        }
        line += "] ";
    }
    line += text;
    return line;
}

void LogUtils::WriteToConsole(LogSeverity severity, std::string_view text) {
    auto console = kits::Registry::Console();
    // The eight severities share three console levels: Error up to Emergency go out as errors, and
    // Debug, Info and Notice as info.
    if (severity >= LogSeverity::Error) {
        console->Error(text);
    } else if (severity == LogSeverity::Warning) {
        console->Warning(text);
    } else {
        console->Info(text);
    }
}

std::string LogUtils::ExceptionText(const ExceptionInfo& exception,
                                    const std::optional<std::string>& optionalMessage) {
    std::string text = "Exception(" + exception.typeName + ")";
    if (optionalMessage) text += " DevMessage:" + *optionalMessage;
    // The stack trace heading is written even when the trace is empty.
    text += " Exception Message:" + exception.message + "\n---\nStackTrace\n" + exception.stackTrace;
    return text;
}

}  // namespace trelvik
