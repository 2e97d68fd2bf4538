#include "kits/crash/SimulatedCrashReportKit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/text/JsonText.h"
#include "engine/text/Utf8.h"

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

SimulatedCrashReportKit::~SimulatedCrashReportKit() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// A record's JSON line, members in the order nlohmann's dump writes them.
std::string LineOf(const SimulatedCrashReportKit::Record& record) {
    using Kind = SimulatedCrashReportKit::Record::Kind;
    std::vector<std::pair<const char*, const std::string*>> members;
    switch (record.kind) {
        case Kind::Log:
            members = {{"text", &record.text}};
            break;
        case Kind::Exception:
            members = {{"message", &record.report.message},
                       {"stack_trace", &record.report.stackTrace},
                       {"type", &record.report.typeName}};
            break;
        case Kind::CustomKey:
            members = {{"key", &record.text}, {"value", &record.value}};
            break;
        case Kind::UserId:
            members = {{"user_id", &record.text}};
            break;
    }
    const bool valid = std::all_of(members.begin(), members.end(),
                                   [](const auto& member) { return engine::IsValidUtf8(*member.second); });
    if (!valid) {
        // Invalid UTF-8 in a text is replaced rather than failing the report.
        nlohmann::json line{{"kind", KindName(record.kind)}};
        for (const auto& [name, text] : members) line[name] = *text;
        return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    std::string line = "{\"kind\":\"";
    line += KindName(record.kind);
    line += '"';
    for (const auto& [name, text] : members) {
        line += ",\"";
        line += name;
        line += "\":";
        engine::JsonText::AppendString(line, *text);
    }
    line += "}\n";
    return line;
}

}  // namespace

// Opens the file for appending and learns its size; false, with the reason
// kept, when it cannot be opened.
bool SimulatedCrashReportKit::OpenFile() {
    fd_ = ::open(file_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        int error = errno;
        lastFileError_ = ErrnoText(error, "cannot open " + file_->string());
        return false;
    }
    struct stat info {};
    fileSize_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    // A file left by someone else with wider permissions is narrowed.
    if (::fchmod(fd_, 0600) != 0) {
        int error = errno;
        lastFileError_ = ErrnoText(error, "cannot restrict " + file_->string());
    }
    return true;
}

void SimulatedCrashReportKit::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// One JSON object a line, so texts with line breaks stay one record. Called
// under the lock, so lines from several threads never interleave. The file
// stays open between records and its size is counted here, so an append is
// one write.
void SimulatedCrashReportKit::Append(const Record& record) {
    const std::string text = LineOf(record);
    if (fd_ < 0 && !OpenFile()) return;
    // Past the limit the file becomes the older one and this record starts a
    // new file: the rename keeps every byte, the record is written whole.
    if (fileSize_ > 0 && fileSize_ + text.size() > fileLimit_) {
        CloseFile();
        const auto older = file_->parent_path() / kOlderFileName;
        if (std::rename(file_->c_str(), older.c_str()) != 0) {
            int error = errno;
            lastFileError_ = ErrnoText(error, "cannot rotate " + file_->string());
        }
        if (!OpenFile()) return;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            int error = errno;
            if (error == EINTR) continue;
            lastFileError_ = ErrnoText(error, "cannot write " + file_->string());
            // Opened again (and its size learnt again) by the next record.
            CloseFile();
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
        fileSize_ += static_cast<std::uintmax_t>(written);
    }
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
