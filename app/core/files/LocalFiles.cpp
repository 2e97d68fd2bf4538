/*
 * Reads, writes, lists and deletes files below the world's data folder, with each path resolved by
 * FullPath first. A save goes to a hidden temporary file beside the target and is then renamed
 * over it, so a reader sees the old content or the new, never a half-written mix. The Try methods
 * log a failure and return false, while the others let the exception for a bad path reach the
 * caller.
 */
#include "app/core/files/LocalFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace fs = std::filesystem;

namespace {
constexpr const char* kChannel = "AssetManagement";

void LogFailure(const char* action, std::string_view path, const std::string& message) {
    // The text is built before the lambda, which then owns it, so it does not depend on how long
    // the path's characters live.
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string(std::string("Failed to ") + action + " local file [" + std::string(path) +
                               "] error: [" + message + "]")] { return message; },
        LogSeverity::Error);
}

// Reads errno at once, so it must be called before anything else can change it. WriteAll's error
// is therefore complete before TrySave closes the descriptor.
std::system_error Errno(const char* what) {
    return std::system_error(errno, std::generic_category(), what);
}

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal that interrupts the call before any byte is written is no failure; the same
        // range is tried again.
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Errno("write");
        }
        // write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at
        // offset 4 with 6 left.
        written += static_cast<std::size_t>(n);
    }
}

// Must match the names TemporaryPath builds, or GetFileNames would list leftovers of interrupted
// saves.
bool IsTemporaryName(const std::string& name) {
    return name.starts_with(".") && name.find(".tmp-") != std::string::npos;
}

// For saves/a.bin in process 123 the first name is saves/.a.bin.tmp-123-1. Staying in the target's
// folder keeps the later rename within one file system, and the counter keeps parallel saves in
// one process apart.
fs::path TemporaryPath(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                   "-" + std::to_string(++counter));
}
}  // namespace

fs::path LocalFiles::FullPath(std::string_view relativePath) {
    fs::path relative(relativePath);
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory())
        throw std::invalid_argument("the path must be relative to the data folder");
    // Any parent step is refused, even in a/../b, which would end up inside the folder again.
    for (const auto& part : relative)
        if (part == "..") throw std::invalid_argument("the path must stay inside the data folder");
    auto* world = engine::World::Current();
    if (!world || world->DataDir().empty()) throw std::invalid_argument("there is no data folder");
    return world->DataDir() / relative;
}

// An existing folder is left as it is, with its content; only a missing one is created, parents
// included.
void LocalFiles::RecreateDir(std::string_view dirPath) {
    fs::path full = FullPath(dirPath);
    if (!fs::exists(full)) fs::create_directories(full);
}

bool LocalFiles::FileExists(std::string_view filePath) {
    return fs::is_regular_file(FullPath(filePath));
}

std::optional<std::chrono::system_clock::time_point> LocalFiles::LastWriteTimeUtc(std::string_view filePath) {
    std::error_code ec;
    // Resolved outside the error code, so a bad path raises, while a missing file gives no value.
    const fs::path full = FullPath(filePath);
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    const auto written = fs::last_write_time(full, ec);
    if (ec) return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written));
}

bool LocalFiles::TrySave(std::string_view filePath, const std::vector<std::uint8_t>& bytes) {
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string("Saving local file [" + std::string(filePath) + "]")] { return message; },
        LogSeverity::Info);
    fs::path temporary;
    try {
        fs::path full = FullPath(filePath);
        if (!fs::is_directory(full.parent_path())) throw std::runtime_error("the folder does not exist");
        temporary = TemporaryPath(full);
        // O_EXCL makes the open fail rather than reuse an existing file, and 0600 limits access to
        // the owner.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw Errno("open");
        try {
            WriteAll(fd, bytes);
            // The bytes must reach the disk before the rename; otherwise a power loss could leave
            // the final name on incomplete content.
            if (::fsync(fd) != 0) throw Errno("fsync");
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0) throw Errno("close");
        fs::rename(temporary, full);
        // The temporary name no longer exists after the rename, so the handler below must not try
        // to remove it.
        temporary.clear();
        // Syncing the folder makes the rename itself durable. It is best effort: the new file is
        // already in place, so a failure here does not change the result.
        int dir = ::open(full.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    } catch (const std::exception& e) {
        if (!temporary.empty()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
        LogFailure("save", filePath, e.what());
        return false;
    }
}

bool LocalFiles::TryLoad(std::string_view filePath, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    try {
        fs::path full = FullPath(filePath);
        std::ifstream in(full, std::ios::binary);
        if (!in) throw std::runtime_error("the file cannot be opened");
        // The extra parentheses keep this from being parsed as a function declaration. An empty
        // file gives no bytes and still returns true.
        std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        if (in.bad()) throw std::runtime_error("the file cannot be read");
        bytes = std::move(read);
        return true;
    } catch (const std::exception& e) {
        bytes.clear();
        LogFailure("load", filePath, e.what());
        return false;
    }
}

bool LocalFiles::TryDelete(std::string_view filePath) {
    try {
        fs::path full = FullPath(filePath);
        // fs::remove would also delete an empty folder, so folders are refused first. A file that
        // is already missing counts as deleted.
        if (fs::is_directory(full)) throw std::runtime_error("the path is a folder");
        fs::remove(full);
        return true;
    } catch (const std::exception& e) {
        LogFailure("delete", filePath, e.what());
        return false;
    }
}

std::vector<std::string> LocalFiles::GetFileNames(std::string_view folderPath) {
    std::vector<std::string> names;
    fs::path full = FullPath(folderPath);
    if (!fs::is_directory(full)) return names;
    for (const auto& entry : fs::directory_iterator(full)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (IsTemporaryName(name)) continue;  // a save that was cut off
        names.push_back(std::move(name));
    }
    // Directory iteration has no defined order, so sorting gives callers a stable one.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace trelvik
