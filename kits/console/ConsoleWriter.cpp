/*
 * Passes each line to the writer's sink under its lock, then raises one process-wide event with
 * the same line once the lock is released.
 */
#include "kits/console/ConsoleWriter.h"

#include <cstdio>

namespace kits {

const char* ToString(ConsoleLevel level) {
    switch (level) {
        case ConsoleLevel::Info:
            return "Info";
        case ConsoleLevel::Warning:
            return "Warning";
        case ConsoleLevel::Error:
            return "Error";
    }
    return "Unknown";
}

ConsoleWriter::ConsoleWriter() : sink_(&ConsoleWriter::WriteToStandardError) {}

// An empty sink is replaced by the default, since calling an empty std::function would throw.
ConsoleWriter::ConsoleWriter(Sink sink)
    : sink_(sink ? std::move(sink) : Sink(&ConsoleWriter::WriteToStandardError)) {}

void ConsoleWriter::Write(ConsoleLevel level, std::string_view text) {
    std::string line(text);
    {
        std::lock_guard lock(mutex_);
        sink_(level, line);
    }
    OnLine().Raise(level, line);
}

engine::Event<ConsoleLevel, const std::string&>& ConsoleWriter::OnLine() {
    static engine::Event<ConsoleLevel, const std::string&> event;
    return event;
}

void ConsoleWriter::WriteToStandardError(ConsoleLevel /*level*/, const std::string& text) {
    // Text and line break go out in one call, so other stdio output cannot fall between them.
    std::string line = text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace kits
