/*
 * Fills preference stores with repeatable entries and does the plain file work that store saves
 * are compared with. The contents depend only on the number of keys, so two stores filled with the
 * same count hold the same entries.
 */
#include "bench/support/StoreSample.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace benchsupport {

void FillStore(engine::PreferenceStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "k" + std::to_string(i) + "/Vt3wQy8s0Zr2Xa9LmE4pJbN6cG1hUoKd7fTiRy5w==";
        // Of 1,000 keys, 100 become ints, 100 floats and 800 strings, whose inner quotes make the
        // JSON writer and parser handle escapes.
        if (i % 10 == 0)
            store.SetInt(key, i);
        else if (i % 10 == 1)
            store.SetFloat(key, 0.1f * static_cast<float>(i));
        else
            store.SetString(key, "Q2l0eS9Mb25kb24vR3JlYXQgQnJpdGFpbi9" + std::to_string(i) + "\"quoted\"==");
    }
}

void WriteFsyncRename(const std::filesystem::path& file, const std::string& text) {
    // Kept in the same folder because a rename replaces a file atomically only within one file
    // system.
    const std::string temp = file.string() + ".bench-tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + temp);
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so the loop continues from where it stopped.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) throw std::runtime_error("cannot write " + temp);
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    std::rename(temp.c_str(), file.c_str());
    // Syncing the folder makes the rename itself durable, not just the file's contents.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace benchsupport
