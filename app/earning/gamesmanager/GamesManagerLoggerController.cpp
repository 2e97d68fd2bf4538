/*
 * Log records and console lines arrive on whichever thread raised them and wait, time-stamped, in
 * a queue guarded by a mutex. Pump takes them from the front and hands each one, encoded as a line
 * of Base64 fields, to the appender. The queue lives in an Intake that the two subscriptions share
 * with the controller, so it can outlast the controller. Until StartSaving has set an appender and
 * moved the state to Save, Pump returns at once and the queue only fills. Dispose closes the
 * intake for good, so a disposed controller takes in nothing more.
 */
#include "app/earning/gamesmanager/GamesManagerLoggerController.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "app/core/logging/LogUtils.h"
#include "app/core/utils/TimeStamp.h"
#include "engine/text/Base64.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

// Set while this thread writes the file or reports a failed write, so that
// the console line of that report does not come back as a record to write.
thread_local bool tl_writing = false;

// Being tied to a scope, the flag is cleared on every way out of Pump, an exception included. It
// does not nest: the end of an inner scope would clear the flag for the outer one too.
struct WritingScope {
    WritingScope() { tl_writing = true; }
    ~WritingScope() { tl_writing = false; }
};

// Text outside ASCII is lost before the encoding: an "é" comes in as two bytes and is encoded as
// one '?'.
std::string Base64Ascii(std::string_view text) { return engine::Base64::Encode(GamesManagerLoggerController::ToAscii(text)); }

// Appends to the file through one descriptor, opened owner-only; every
// record goes to the file before the call returns.
class FileAppender {
public:
    // O_APPEND puts each write at the end of the file, after whatever header is already there. A
    // failed open is not reported here; it leaves _fd negative and makes Append return false.
    explicit FileAppender(const std::filesystem::path& file)
        : _fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600)) {}
    ~FileAppender() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would hold the same descriptor, and the two destructors would close it twice.
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    bool Append(std::string_view text) {
        if (_fd < 0) return false;
        std::size_t written = 0;
        // One write may take only part of the text: of 100 bytes it may take 60, and the next turn
        // then starts at byte 60 with 40 left.
        while (written < text.size()) {
            const ssize_t n = ::write(_fd, text.data() + written, text.size() - written);
            // A signal came in before any byte was written, so the same call is simply made again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            written += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int _fd;
};

}  // namespace

struct GamesManagerLoggerController::Intake {
    mutable std::mutex mutex;
    std::deque<std::pair<TimePoint, LogData>> queue;
    bool closed = false;

    void Push(const LogData& received) {
        // The message is made now, on the logging thread: its producer may
        // refer to what the caller holds only for the call.
        LogData record(received.channel, received.subChannels, received.exception,
                       [text = received.GetMessage()] { return text; }, received.severity);
        const TimePoint now = std::chrono::system_clock::now();
        // The lock is taken only after GetMessage has run, so a producer that logs in its turn
        // does not meet a mutex its own thread already holds.
        std::lock_guard lock(mutex);
        // Checked under the lock that Dispose clears the queue under, so no record can slip in
        // after the clearing.
        if (closed) return;
        if (queue.size() >= kMaxQueuedLogs) queue.pop_front();
        queue.emplace_back(now, std::move(record));
    }
};

// The intake is made in the initializer list because a record may arrive from another thread as
// soon as the first subscription exists.
GamesManagerLoggerController::GamesManagerLoggerController() : _intake(std::make_shared<Intake>()) {
    // The listeners hold the intake, not the controller: an event raised on
    // another thread while the controller goes away meets a closed intake.
    _onLog = LogUtils::OnLog().SubscribeScoped([intake = _intake](const LogData& record) { intake->Push(record); });
    _onConsole = kits::ConsoleWriter::OnLine().SubscribeScoped(
        [intake = _intake](kits::ConsoleLevel level, const std::string& text) {
            // The flag is per thread, so console lines of other threads still come in while this
            // one writes.
            if (tl_writing) return;
            intake->Push(EngineRecord(level, text));
        });
}

GamesManagerLoggerController::~GamesManagerLoggerController() { Dispose(); }

// The subscriptions go first; a push still under way then either lands before the clearing and is
// dropped, or finds the intake closed. Letting go of the writer destroys the FileAppender behind
// it, which closes the descriptor. A second call, as from the destructor, finds nothing left to
// do.
void GamesManagerLoggerController::Dispose() {
    _onLog = {};
    _onConsole = {};
    {
        std::lock_guard lock(_intake->mutex);
        _intake->closed = true;
        _intake->queue.clear();
    }
    _streamWriter = nullptr;
}

std::size_t GamesManagerLoggerController::QueuedCount() const {
    std::lock_guard lock(_intake->mutex);
    return _intake->queue.size();
}

void GamesManagerLoggerController::StartSaving(const std::filesystem::path& file) {
    // Shared because std::function needs a callable that can be copied, and a FileAppender cannot
    // be.
    auto appender = std::make_shared<FileAppender>(file);
    StartSaving([appender](std::string_view text) { return appender->Append(text); });
}

void GamesManagerLoggerController::StartSaving(Appender appender) {
    _streamWriter = std::move(appender);
    _state = GamesManagerLoggerState::Save;
}

// _isSaving turns away a call made from inside the appender. With a write that keeps failing from
// time 10.0, the attempts come at 10.0, 10.25, 10.5 and 10.75 at the earliest; the fourth gives
// the record up, and the loop goes on with the next one in the same call.
void GamesManagerLoggerController::Pump(double now) {
    if (_state != GamesManagerLoggerState::Save || !_streamWriter || _isSaving || now < _retryAt) return;
    _isSaving = true;
    WritingScope writing;
    while (true) {
        std::pair<TimePoint, LogData> next;
        {
            // The record is copied out so that the lock is free during the encoding and the write;
            // logging threads do not wait for the disk.
            std::lock_guard lock(_intake->mutex);
            if (_intake->queue.empty()) break;
            next = _intake->queue.front();
        }
        const bool written = _streamWriter(EncodeRecord(next.first, next.second));
        if (!written) {
            ++_failedAttempts;
            kits::Registry::Console.Get()->Error("Exception: the games-manager log record could not be written (attempt " +
                                                std::to_string(_failedAttempts) + ")");
            if (_failedAttempts < NumberRetriesWrite) {
                _retryAt = now + kRetryDelaySeconds;
                break;
            }
        }
        // Reached after a success and after the last failed attempt alike, so the next record
        // starts with its full number of attempts.
        _failedAttempts = 0;
        std::lock_guard lock(_intake->mutex);
        if (!_intake->queue.empty()) _intake->queue.pop_front();
    }
    _isSaving = false;
}

// The layout is time-severity-message, then ":stack" if there is a stack trace, then -channel,
// then -subchannels if there are some, and ";" at the end. The ticks go in lowest byte first on
// any machine: 0x0102 becomes the bytes 02 01 followed by six zeros. Subchannels "A" and "B" are
// joined as "A, B" before the encoding.
std::string GamesManagerLoggerController::EncodeRecord(TimePoint utc, const LogData& record) {
    const auto ticks = static_cast<std::uint64_t>(TimeStamp::ToTicks(utc));
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(ticks >> (8 * i));
    std::string line = engine::Base64::Encode(std::span<const std::uint8_t>(bytes));
    line += '-';
    line += Base64Ascii(ToString(record.severity));
    line += '-';
    line += Base64Ascii(record.GetMessage());
    if (record.exception && !record.exception->stackTrace.empty()) {
        line += ':';
        line += Base64Ascii(record.exception->stackTrace);
    }
    line += '-';
    line += Base64Ascii(record.channel);
    if (!record.subChannels.empty()) {
        std::string joined;
        for (const auto& sub : record.subChannels) {
            if (!joined.empty()) joined += ", ";
            joined += sub;
        }
        line += '-';
        line += Base64Ascii(joined);
    }
    line += ';';
    return line;
}

// Each field is followed by a bar, the last one too, so the records appended later form a sixth
// part of their own. The fields go in as they are, so none may hold a '|' itself.
std::string GamesManagerLoggerController::Header(std::string_view bundleId, std::string_view version,
                                                 std::string_view sessionId, std::string_view idfa,
                                                 std::string_view commitHash) {
    std::string header;
    for (std::string_view field : {bundleId, version, sessionId, idfa, commitHash}) {
        header += field;
        header += '|';
    }
    return header;
}

std::string GamesManagerLoggerController::ToAscii(std::string_view utf8) {
    std::string ascii;
    ascii.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            ascii += static_cast<char>(c);
            ++i;
            continue;
        }
        ascii += '?';
        // Skip the continuation bytes of this code point.
        ++i;
        // Only a lead byte takes the continuation bytes after it: C3 A9 gives one '?', while a
        // stray A9 A9 gives two.
        if (c >= 0xC0)
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return ascii;
}

// With no exception and no subchannels, a console line is encoded as just four fields: time,
// severity, message and channel.
LogData GamesManagerLoggerController::EngineRecord(kits::ConsoleLevel level, const std::string& text) {
    LogSeverity severity = LogSeverity::Debug;
    if (level == kits::ConsoleLevel::Error) severity = LogSeverity::Error;
    if (level == kits::ConsoleLevel::Warning) severity = LogSeverity::Warning;
    return LogData(kEngineChannel, {}, std::nullopt, [text] { return text; }, severity);
}

}  // namespace trelvik
