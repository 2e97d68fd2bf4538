#include "kits/crash/SimulatedCrashReportKit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

namespace kits {

namespace {
const char* KindName(SimulatedCrashReportKit::Record::Kind kind) {
    using Kind = SimulatedCrashReportKit::Record::Kind;
    switch (kind) {
        case Kind::Log:
            return "log";
        case Kind::Exception:
            return "exception";
        case Kind::CustomKey:
            return "custom_key";
        case Kind::UserId:
            return "user_id";
    }
    return "unknown";
}

// Takes errno first: building the text may change it.
std::string ErrnoText(int error, const std::string& what) {
    return what + ": " + std::system_category().message(error);
}
}  // namespace

SimulatedCrashReportKit::SimulatedCrashReportKit(std::filesystem::path folder, std::uintmax_t fileLimit)
    : fileLimit_(fileLimit) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        if (std::filesystem::create_directories(folder, error)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        }
    }
    if (error) lastFileError_ = "cannot create " + folder.string() + ": " + error.message();
    file_ = folder / kFileName;
}

void SimulatedCrashReportKit::Log(const std::string& line) {
    Add(Record{Record::Kind::Log, line, {}, {}});
}

void SimulatedCrashReportKit::RecordException(const NonFatalReport& report) {
    Add(Record{Record::Kind::Exception, {}, {}, report});
}

void SimulatedCrashReportKit::SetCustomKey(const std::string& key, const std::string& value) {
    Add(Record{Record::Kind::CustomKey, key, value, {}});
}

void SimulatedCrashReportKit::SetUserId(const std::string& userId) {
    Add(Record{Record::Kind::UserId, userId, {}, {}});
}

void SimulatedCrashReportKit::Add(Record record) {
    std::lock_guard lock(mutex_);
    if (record.kind == Record::Kind::CustomKey) customKeys_[record.text] = record.value;
    if (record.kind == Record::Kind::UserId) userId_ = record.text;
    if (file_) Append(record);
    records_.push_back(std::move(record));
}

// One JSON object a line, so texts with line breaks stay one record. Called
// under the lock, so lines from several threads never interleave.
void SimulatedCrashReportKit::Append(const Record& record) {
    nlohmann::json line{{"kind", KindName(record.kind)}};
    switch (record.kind) {
        case Record::Kind::Log:
            line["text"] = record.text;
            break;
        case Record::Kind::Exception:
            line["type"] = record.report.typeName;
            line["message"] = record.report.message;
            line["stack_trace"] = record.report.stackTrace;
            break;
        case Record::Kind::CustomKey:
            line["key"] = record.text;
            line["value"] = record.value;
            break;
        case Record::Kind::UserId:
            line["user_id"] = record.text;
            break;
    }
    // Invalid UTF-8 in a text is replaced rather than failing the report.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    int fd = ::open(file_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        int error = errno;
        lastFileError_ = ErrnoText(error, "cannot open " + file_->string());
        return;
    }
    // Past the limit the file becomes the older one and this record starts a
    // new file: the rename keeps every byte, the record is written whole.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + text.size() > fileLimit_) {
        ::close(fd);
        const auto older = file_->parent_path() / kOlderFileName;
        if (std::rename(file_->c_str(), older.c_str()) != 0) {
            int error = errno;
            lastFileError_ = ErrnoText(error, "cannot rotate " + file_->string());
        }
        fd = ::open(file_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            int error = errno;
            lastFileError_ = ErrnoText(error, "cannot open " + file_->string());
            return;
        }
    }
    // A file left by someone else with wider permissions is narrowed.
    if (::fchmod(fd, 0600) != 0) {
        int error = errno;
        lastFileError_ = ErrnoText(error, "cannot restrict " + file_->string());
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            int error = errno;
            if (error == EINTR) continue;
            lastFileError_ = ErrnoText(error, "cannot write " + file_->string());
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
}

std::vector<std::string> SimulatedCrashReportKit::LogLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& record : records_)
        if (record.kind == Record::Kind::Log) lines.push_back(record.text);
    return lines;
}

std::vector<NonFatalReport> SimulatedCrashReportKit::Exceptions() const {
    std::lock_guard lock(mutex_);
    std::vector<NonFatalReport> reports;
    for (const auto& record : records_)
        if (record.kind == Record::Kind::Exception) reports.push_back(record.report);
    return reports;
}

std::map<std::string, std::string> SimulatedCrashReportKit::CustomKeys() const {
    std::lock_guard lock(mutex_);
    return customKeys_;
}

std::optional<std::string> SimulatedCrashReportKit::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

std::vector<SimulatedCrashReportKit::Record> SimulatedCrashReportKit::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::string SimulatedCrashReportKit::LastFileError() const {
    std::lock_guard lock(mutex_);
    return lastFileError_;
}

void SimulatedCrashReportKit::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
    customKeys_.clear();
    userId_.reset();
}

}  // namespace kits
