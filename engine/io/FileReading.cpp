#include "engine/io/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string name = file.string();
    // Opened without blocking, so a pipe given by mistake cannot hold the
    // caller; its type is checked on the open descriptor.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileReadError("cannot read " + name + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw FileReadError("cannot read " + name + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw FileReadError(name + " is not a regular file");
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        throw FileReadError(name + " is larger than " + std::to_string(maxBytes) + " bytes");
    // Read to the end, not to the size seen at the start: a file that grows
    // meanwhile is still bounded.
    std::string text;
    char chunk[65536];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileReadError("cannot read " + name + ": " + std::strerror(errno));
        if (got == 0) break;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes)
            throw FileReadError(name + " is larger than " + std::to_string(maxBytes) + " bytes");
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace engine
