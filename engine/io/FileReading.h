#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A file given from outside (a script, a configuration file) that cannot be read.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole regular file of at most maxBytes. A folder, a device, a pipe
// (which could block or never end), a missing or unreadable file, or a larger
// file is a FileReadError that names the file and what is wrong with it.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
