/*
 * Creates a private folder, replaces files in one step and reads them back whole, using POSIX
 * calls where the mode and the flushing matter. WriteAtomically fills a temporary file beside the
 * target and renames it over the old one, so a reader finds the old text or the new one but no
 * mixture. Failures surface as DevBackendError with the path in the message.
 */
#include "tools/devbackend/DevFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/devbackend/DevBackendError.h"

namespace devbackend {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw DevBackendError(what + " " + path.string() + ": " + std::strerror(error));
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder. Failures are
    // ignored because the renamed file is already in place by then.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void DevFiles::EnsurePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return;
    }
    if (folder.has_parent_path() && !folder.parent_path().empty()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    // The mode is given at creation, so the folder is not open to others even briefly. EEXIST is
    // let through because another process may have made the folder since the first check; the test
    // below catches a plain file of that name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail("cannot create the data folder", folder, errno);
    }
    if (!std::filesystem::is_directory(folder, error)) {
        throw DevBackendError("the data folder is not a folder: " + folder.string());
    }
    ::chmod(folder.c_str(), 0700);
}

void DevFiles::WriteAtomically(const std::filesystem::path& file, std::string_view text) {
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    ::unlink(temporary.c_str());
    // O_EXCL insists on a new file, so a leftover from an interrupted run has to be unlinked
    // first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail("cannot write", temporary, errno);
    }
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    // write may take part of the text: if 4 of 10 bytes go out, the next round sends the other 6
    // from offset 4.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // close and unlink may overwrite errno, so the cause is saved before the cleanup.
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            Fail("cannot write", temporary, error);
        }
        written += static_cast<std::size_t>(n);
    }
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail("cannot flush", temporary, error);
    }
    ::close(fd);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace", file, error);
    }
    SyncFolder(file.parent_path());
}

std::optional<std::string> DevFiles::Read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        // Streaming an empty buffer sets the failbit, so an empty file lands here too and is told
        // apart by its size.
        if (std::filesystem::file_size(file, error) == 0 && !error) {
            return std::string();
        }
        throw DevBackendError("cannot read " + file.string());
    }
    return text.str();
}

}  // namespace devbackend
