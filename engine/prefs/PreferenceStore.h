#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// What Load found on disk.
enum class LoadStatus {
    Loaded,      // the file was read and verified
    Missing,     // no file yet: a fresh, empty store
    Corrupt,     // the file is torn, truncated or damaged; set aside, the store is empty
    Unreadable,  // the file exists but could not be read; set aside, the store is empty
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    // Why the file was rejected (empty when Loaded or Missing).
    std::string reason;
    // Where a rejected file was set aside for inspection; empty when it was not moved.
    std::filesystem::path keptAs;

    bool Ok() const { return status == LoadStatus::Loaded || status == LoadStatus::Missing; }
};

const char* ToString(LoadStatus status);

// The engine's key-value preference store: typed values (string, 32-bit int,
// float) under UTF-8 string keys, kept in one file.
//
// The file is a JSON object
//   {"format":"trelvik-prefs","version":1,"entries":{key:{"t":"s|i|f","v":...}},"sha256":"<hex>"}
// where the checksum covers the compact text of "entries". Floats are written
// as their shortest round-trip text (so they come back bit for bit), ints as
// JSON integers, strings as JSON strings.
//
// Save writes a temporary file next to the store file, fsyncs it, renames it
// into place and fsyncs the folder, so a crash at any point leaves either the
// old or the new file whole. The file is owner-only (0600); a missing folder
// is created owner-only (0700). A file that fails its checks on Load is
// renamed to "<file>.corrupt-<UTC time>" and the store starts empty.
//
// Meant for the main thread; every call takes an internal lock, so a stray
// call from another thread is safe too. Nothing here throws.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Replaces the contents with the file's. Leftover temporary files of an
    // interrupted Save are removed.
    LoadResult Load();

    // Writes the whole store to the file. On failure returns false, keeps the
    // store dirty and leaves the reason in LastSaveError(); the old file stays.
    bool Save();
    std::string LastSaveError() const;

    // A Get of a missing key or of a key holding another type returns the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;

    // A Set replaces the key's value whatever its type was. Keys and string
    // values must be valid UTF-8; otherwise nothing is stored and false is
    // returned (such text could not be written to the file).
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True when the store holds changes that Save has not written yet.
    bool IsDirty() const;

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;

    bool SetValue(std::string_view key, Value value);

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
    std::string lastSaveError_;
    std::string saveBuffer_;  // the text of the last save, its memory reused by the next
};

}  // namespace engine
