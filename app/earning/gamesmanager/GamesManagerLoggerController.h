#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/logging/LogData.h"
#include "engine/events/Event.h"
#include "kits/console/ConsoleWriter.h"

namespace trelvik {

enum class GamesManagerLoggerState { Cache = 0, Save = 1 };

// Takes in every log record of the session (every channel's records and the
// console's lines, from any thread) and, once saving starts, writes them to
// the games-manager log file in arrival order. Before that they wait in a
// bounded queue in memory (the oldest go first past kMaxQueuedLogs).
//
// All file writes happen in Pump, on the main thread. A write that fails is
// written to the console as an error (that line does not come back as a
// record) and retried kRetryDelaySeconds later; after NumberRetriesWrite
// attempts in all the record is dropped.
class GamesManagerLoggerController {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Appends one text to the file; false when it was not written whole.
    using Appender = std::function<bool(std::string_view text)>;

    static constexpr const char* FileName = "halvoric_logs.txt";
    static constexpr int NumberRetriesWrite = 4;
    static constexpr double kRetryDelaySeconds = 0.25;
    static constexpr std::size_t kMaxQueuedLogs = 5000;
    // The channel of the console's lines.
    static constexpr const char* kEngineChannel = "Engine";

    GamesManagerLoggerController();
    ~GamesManagerLoggerController();
    GamesManagerLoggerController(const GamesManagerLoggerController&) = delete;
    GamesManagerLoggerController& operator=(const GamesManagerLoggerController&) = delete;

    GamesManagerLoggerState State() const { return _state; }
    // From now on records are written: through the appender given, or
    // appended to the file (created owner-only when missing).
    void StartSaving(const std::filesystem::path& file);
    void StartSaving(Appender appender);
    // Writes what waits; `now` is the game time in seconds.
    void Pump(double now);
    // Unsubscribes, closes the writer and drops what waits. Also on destruction.
    void Dispose();
    std::size_t QueuedCount() const;

    // One record of the file: the parts in Base64 of their ASCII text.
    static std::string EncodeRecord(TimePoint utc, const LogData& record);
    // "com.trelvik.app|<version>|<session>|<idfa>|<commit>|".
    static std::string Header(std::string_view bundleId, std::string_view version, std::string_view sessionId,
                              std::string_view idfa, std::string_view commitHash);
    // Each code point outside ASCII (and each byte that starts none) becomes one '?'.
    static std::string ToAscii(std::string_view utf8);
    // A console line as a record of the engine channel: errors as Error,
    // warnings as Warning, the rest as Debug.
    static LogData EngineRecord(kits::ConsoleLevel level, const std::string& text);

private:
    struct Intake;
    std::shared_ptr<Intake> _intake;
    engine::ScopedSubscription _onLog;
    engine::ScopedSubscription _onConsole;
    GamesManagerLoggerState _state = GamesManagerLoggerState::Cache;
    Appender _streamWriter;
    bool _isSaving = false;
    int _failedAttempts = 0;
    double _retryAt = 0;
};

}  // namespace trelvik
