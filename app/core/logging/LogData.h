#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/core/logging/ExceptionInfo.h"
#include "app/core/logging/LogSeverity.h"

namespace trelvik {

// Produces a log message; called at most once, and only when someone reads it.
using MessageFunc = std::function<std::string()>;
using SubChannels = std::vector<std::string>;

// One log record: its channel, sub-channels, severity and either a message
// producer or an exception. Copies share the cached message, so the producer
// runs at most once for the record and all its copies, whichever thread reads.
class LogData {
public:
    LogData() = default;
    LogData(std::string channel, SubChannels subChannels, std::optional<ExceptionInfo> exception,
            MessageFunc messageFunc, LogSeverity severity)
        : channel(std::move(channel)),
          subChannels(std::move(subChannels)),
          exception(std::move(exception)),
          messageFunc(std::move(messageFunc)),
          severity(severity) {}

    std::string channel;
    SubChannels subChannels;
    std::optional<ExceptionInfo> exception;
    MessageFunc messageFunc;
    LogSeverity severity = LogSeverity::Debug;

    // The exception's message when the record holds one; otherwise the
    // producer's text, made on the first call and kept (empty without one).
    const std::string& GetMessage() const {
        if (exception) return exception->message;
        std::call_once(_cachedMessage->once, [this] {
            if (messageFunc) _cachedMessage->text = messageFunc();
        });
        return _cachedMessage->text;
    }

private:
    struct CachedMessage {
        std::once_flag once;
        std::string text;
    };
    std::shared_ptr<CachedMessage> _cachedMessage = std::make_shared<CachedMessage>();
};

}  // namespace trelvik
