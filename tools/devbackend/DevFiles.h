#pragma once

// The development backend's files: owner-only, written whole or not at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace devbackend {

struct DevFiles {
    // Creates the folder (and its parents) owner-only (0700) when it is missing;
    // an existing folder is left as it is. Throws DevBackendError.
    static void EnsurePrivateFolder(const std::filesystem::path& folder);
    // Writes the file owner-only (0600): a temporary file in the same folder,
    // flushed, renamed into place, then the folder flushed. Throws DevBackendError.
    static void WriteAtomically(const std::filesystem::path& file, std::string_view text);
    // The whole file, or none when it does not exist. Throws DevBackendError
    // when it exists but cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
};

}  // namespace devbackend
