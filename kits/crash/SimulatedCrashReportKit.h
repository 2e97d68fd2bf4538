#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kits/crash/CrashReportKit.h"

namespace kits {

// The crash-report service of this machine: keeps everything it is given in
// memory, in order, and, when given a folder, also appends each record as one
// JSON line to "crash_reports.log" there (owner-only). The file stays bounded:
// when a record would take it past the limit (1 MB unless given), the file
// becomes "crash_reports.log.1" (replacing the older one) and the record starts
// a new file, so the newest records are always there whole. A file that cannot
// be written never fails the caller: the record stays in memory and the reason
// is kept in LastFileError. The kit keeps the file open while it lives and
// counts its size itself, so one kit at a time writes to a folder.
class SimulatedCrashReportKit : public CrashReportKit {
public:
    static constexpr const char* kFileName = "crash_reports.log";
    static constexpr const char* kOlderFileName = "crash_reports.log.1";
    static constexpr std::uintmax_t kDefaultFileLimit = 1024 * 1024;

    // What was sent, in the order it was sent.
    struct Record {
        enum class Kind { Log, Exception, CustomKey, UserId };
        Kind kind;
        std::string text;       // the log line, the key, or the user id
        std::string value;      // the custom key's value
        NonFatalReport report;  // the exception
    };

    SimulatedCrashReportKit() = default;
    // Appends to <folder>/crash_reports.log; the folder is made owner-only
    // when missing.
    explicit SimulatedCrashReportKit(std::filesystem::path folder, std::uintmax_t fileLimit = kDefaultFileLimit);
    ~SimulatedCrashReportKit() override;
    SimulatedCrashReportKit(const SimulatedCrashReportKit&) = delete;
    SimulatedCrashReportKit& operator=(const SimulatedCrashReportKit&) = delete;

    void Log(const std::string& line) override;
    void RecordException(const NonFatalReport& report) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& userId) override;

    // ---- inspection
    std::vector<std::string> LogLines() const;
    std::vector<NonFatalReport> Exceptions() const;
    std::map<std::string, std::string> CustomKeys() const;
    std::optional<std::string> UserId() const;
    std::vector<Record> Records() const;
    std::optional<std::filesystem::path> FilePath() const { return file_; }
    std::string LastFileError() const;
    void Clear();

private:
    void Add(Record record);
    void Append(const Record& record);
    bool OpenFile();
    void CloseFile();

    mutable std::mutex mutex_;
    std::vector<Record> records_;
    std::map<std::string, std::string> customKeys_;
    std::optional<std::string> userId_;
    std::optional<std::filesystem::path> file_;
    std::uintmax_t fileLimit_ = kDefaultFileLimit;
    std::string lastFileError_;
    int fd_ = -1;                 // the file, open for appending once a record was written
    std::uintmax_t fileSize_ = 0;  // its size, counted as records are written
};

}  // namespace kits
