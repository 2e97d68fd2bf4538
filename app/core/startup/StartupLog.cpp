/*
 * Passes start-up log lines to listeners through one shared event, with exceptions first turned
 * into text and also printed to standard error.
 */
#include "app/core/startup/StartupLog.h"

#include <cstdio>

namespace trelvik {

engine::Event<const std::string&, StartupLogSeverity, const std::string&>& StartupLog::OnLog() {
    // Created on first use, so logging works even during the construction of other static objects.
    static engine::Event<const std::string&, StartupLogSeverity, const std::string&> event;
    return event;
}

void StartupLog::Write(std::string_view channel, StartupLogSeverity severity, std::string_view message) {
    auto& event = OnLog();
    if (!event.HasListeners()) return;
    event.Raise(std::string(channel), severity, std::string(message));
}

void StartupLog::Exception(std::string_view channel, std::string_view what, std::exception_ptr error) {
    std::string message(what);
    try {
        // Rethrowing is how the type and text are recovered; a null pointer is skipped, leaving
        // just the caller's words.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message += ": ";
        message += e.what();
    } catch (...) {
        message += ": unknown exception";
    }
    // The length is given explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(channel.size()), channel.data(), message.c_str());
    Write(channel, StartupLogSeverity::Error, message);
}

}  // namespace trelvik
