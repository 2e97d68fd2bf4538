/*
 * Builds LogData records and raises them on the LogUtils::OnLog event. The short overloads fill in
 * Debug and forward to the full ones, and the main-thread forms wrap the same call in an action
 * for OnMain. Exceptions first pass through LogUtils::LogException, so they are reported even when
 * nobody listens to the event.
 */
#include "app/core/logging/AbstractLogger.h"

#include <utility>

#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/logging/LoggersDispatcher.h"

namespace trelvik {

namespace {
void OnMain(std::function<void()> action) {
    // Without a live dispatcher there is nothing to hand the action to, so it runs on the calling
    // thread, whichever that is.
    if (LoggersDispatcher::HasLiveInstance() && !LoggersDispatcher::IsMainThread()) {
        LoggersDispatcher::RunOnMain(std::move(action));
    } else {
        action();
    }
}
}  // namespace

void AbstractLogger::Log(std::string channel, MessageFunc messageFunc, SubChannels subChannels) {
    Log(std::move(channel), std::move(messageFunc), LogSeverity::Debug, std::move(subChannels));
}

void AbstractLogger::Log(std::string channel, MessageFunc messageFunc, LogSeverity severity,
                         SubChannels subChannels) {
    auto& onLog = LogUtils::OnLog();
    if (!onLog.HasListeners()) return;
    ActionExtensions::Fire(onLog, LogData(std::move(channel), std::move(subChannels), std::nullopt,
                                          std::move(messageFunc), severity));
}

void AbstractLogger::LogOnMain(std::string channel, MessageFunc messageFunc, SubChannels subChannels) {
    LogOnMain(std::move(channel), std::move(messageFunc), LogSeverity::Debug, std::move(subChannels));
}

void AbstractLogger::LogOnMain(std::string channel, MessageFunc messageFunc, LogSeverity severity,
                               SubChannels subChannels) {
    // The closure owns its arguments because it may run after this call has returned. It is
    // mutable so the body can move them on, which makes the action good for a single run.
    OnMain([channel = std::move(channel), messageFunc = std::move(messageFunc), severity,
            subChannels = std::move(subChannels)]() mutable {
        Log(std::move(channel), std::move(messageFunc), severity, std::move(subChannels));
    });
}

void AbstractLogger::Exception(std::string channel, ExceptionInfo exception, LogSeverity severity,
                               std::optional<std::string> optionalMessage, SubChannels subChannels) {
    // Takes its arguments by reference, so it must stay ahead of the moves into LogData below.
    // optionalMessage goes only here: the record for the listeners does not carry it.
    LogUtils::LogException(channel, exception, optionalMessage, subChannels);
    auto& onLog = LogUtils::OnLog();
    if (!onLog.HasListeners()) return;
    ActionExtensions::Fire(
        onLog, LogData(std::move(channel), std::move(subChannels), std::move(exception), nullptr, severity));
}

void AbstractLogger::ExceptionOnMainThread(std::string channel, ExceptionInfo exception, LogSeverity severity,
                                           std::optional<std::string> optionalMessage,
                                           SubChannels subChannels) {
    OnMain([channel = std::move(channel), exception = std::move(exception), severity,
            optionalMessage = std::move(optionalMessage), subChannels = std::move(subChannels)]() mutable {
        Exception(std::move(channel), std::move(exception), severity, std::move(optionalMessage),
                  std::move(subChannels));
    });
}

}  // namespace trelvik
