#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trelvik {

// File operations on the app's persistent data folder (the running world's
// data folder). Every path is relative to it; an empty or absolute path, or
// one with a ".." part, is refused. TrySave, TryLoad and TryDelete report
// every failure on the asset-management channel and return false;
// RecreateDir, FileExists and GetFileNames throw on failure.
class LocalFiles {
public:
    // Creates the folder (and its parents) when it does not exist.
    static void RecreateDir(std::string_view dirPath);
    static bool FileExists(std::string_view filePath);
    // Replaces the file with the bytes: they go to a temporary file in the same
    // folder, which is flushed and then renamed over the file, so the file is
    // never left half written. The folder must exist.
    static bool TrySave(std::string_view filePath, const std::vector<std::uint8_t>& bytes);
    // Reads the whole file; on failure the bytes are empty.
    static bool TryLoad(std::string_view filePath, std::vector<std::uint8_t>& bytes);
    // Deletes the file; a file that is not there counts as deleted.
    static bool TryDelete(std::string_view filePath);
    // The names of the files (not folders) in the folder, sorted; empty when
    // the folder does not exist.
    static std::vector<std::string> GetFileNames(std::string_view folderPath);
    // When the file was last written, as a UTC moment of the device's clock;
    // none when there is no such file or its time cannot be read.
    static std::optional<std::chrono::system_clock::time_point> LastWriteTimeUtc(std::string_view filePath);

    // The full path of a relative path; throws std::invalid_argument for a
    // path that is refused or when there is no data folder.
    static std::filesystem::path FullPath(std::string_view relativePath);
};

}  // namespace trelvik
