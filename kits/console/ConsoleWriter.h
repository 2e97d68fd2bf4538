#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/events/Event.h"

namespace kits {

enum class ConsoleLevel { Info, Warning, Error };

const char* ToString(ConsoleLevel level);

// The device console. Lines go to a sink, standard error by default; tests
// and the runner give their own sink to see each line with its level. Safe
// from any thread: lines are handed to the sink one at a time, so a sink must
// not write to the same writer again.
class ConsoleWriter {
public:
    using Sink = std::function<void(ConsoleLevel level, const std::string& text)>;

    ConsoleWriter();
    explicit ConsoleWriter(Sink sink);

    void Info(std::string_view text) { Write(ConsoleLevel::Info, text); }
    void Warning(std::string_view text) { Write(ConsoleLevel::Warning, text); }
    void Error(std::string_view text) { Write(ConsoleLevel::Error, text); }
    void Write(ConsoleLevel level, std::string_view text);

    // The default sink: the text and a line break on standard error.
    static void WriteToStandardError(ConsoleLevel level, const std::string& text);

    // Raised after every line of every writer, on the writing thread and
    // outside the writer's lock (the log file of test devices reads it).
    static engine::Event<ConsoleLevel, const std::string&>& OnLine();

private:
    std::mutex mutex_;
    Sink sink_;
};

}  // namespace kits
