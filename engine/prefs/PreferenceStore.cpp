/*
 * Keeps string, int and float preferences in a map in memory and moves them to and from one JSON
 * file protected by a SHA-256 checksum. Load verifies the file before it takes over any entry, and
 * sets a rejected file aside under another name. Save lays out the whole store, writes it to a
 * temporary file in the same folder, syncs it and renames it over the old one. Setters and deletes
 * change memory only and mark the store dirty; Load and a successful Save clear that mark. The
 * public methods that touch the entries run under one mutex.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/text/JsonText.h"
#include "engine/text/JsonDepth.h"
#include "engine/text/Utf8.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Save writes both of these and Load compares them, so changing either makes files written before
// the change be rejected as corrupt and set aside.
constexpr const char* kFormat = "trelvik-prefs";
constexpr int kVersion = 1;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}


// Two lowercase digits per byte, high half first: the byte 0x3A becomes "3a", and the 32 bytes of
// the digest become 64 characters. None when the digest could not be computed.
std::optional<std::string> Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

// Shortest text that reads back as the same float; independent of the locale.
std::string FloatToText(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "nan";  // cannot happen with this buffer size
    return std::string(buffer, end);
}

// The whole text must be one number: "1.5" is read, while "1.5x", an empty text and a value out of
// float's range give none. The "inf" that FloatToText writes for infinity is read back too.
std::optional<float> TextToFloat(const std::string& text) {
    float value = 0.f;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

bool IsInt32(const nlohmann::json& v) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // as well, so they are tested first. 2147483647 passes and 2147483648 does not; a number
    // written as 1.0 is a float and fails both tests.
    if (v.is_number_unsigned()) {
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    // A bare file name has no parent path, and an empty path cannot be opened as a folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Save creates its temporary files with this prefix and RemoveLeftoverTemps finds them by it, so
// both must go through here. For "prefs.json" it is "prefs.json.tmp-".
std::string TempPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".tmp-";
}

// Syncing a file does not cover its name. The folder has to be synced as well for a rename to
// survive a power loss.
bool FsyncFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "could not open the folder " + folder.string() + " to sync it: " + ErrnoText(errno);
        return false;
    }
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Kept now because close() below may overwrite errno.
    const int syncError = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; there is nothing more to do there.
    if (rc != 0 && syncError != EINVAL) {
        error = "could not sync the folder " + folder.string() + ": " + ErrnoText(syncError);
        return false;
    }
    return true;
}

// Creates the folder and any missing parents, each owner-only.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> missing;
    // Climbs until it meets an existing folder. For a/b/c with only a present, it collects a/b/c
    // and then a/b; the loop below runs backwards so that each parent is made before its child.
    for (auto p = folder; !p.empty(); p = p.parent_path()) {
        struct stat info {};
        if (::stat(p.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                error = p.string() + " exists and is not a folder";
                return false;
            }
            break;
        }
        if (errno != ENOENT) {
            error = "could not inspect the folder " + p.string() + ": " + ErrnoText(errno);
            return false;
        }
        missing.push_back(p);
        // The root is its own parent, so without this stop the climb would never end.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because something else may have created the folder since the check
        // above.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = "could not create the folder " + it->string() + ": " + ErrnoText(errno);
            return false;
        }
        // mkdir's mode is masked by the umask; state it exactly.
        if (::chmod(it->c_str(), 0700) != 0) {
            error = "could not make the folder " + it->string() + " owner-only: " + ErrnoText(errno);
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, std::string_view data, std::string& error) {
    // write() may take only part of the data: if 4096 of 10000 bytes go out, the next round offers
    // the remaining 5904. An interrupted call is simply repeated.
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Load treats Missing as an ordinary empty store, while Failed makes it set the file aside, so the
// two must stay distinct.
enum class ReadOutcome { Ok, Missing, Failed };

ReadOutcome ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    // A FIFO or a device would block open() or read() forever: only a regular
    // file is opened, and never blocking, in case it is swapped in between.
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        error = "could not inspect the file: " + ErrnoText(errno);
        return ReadOutcome::Failed;
    }
    if (!S_ISREG(before.st_mode)) {
        error = "not a regular file";
        return ReadOutcome::Failed;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // The file can disappear between stat() and open(); that still counts as missing, not as a
        // failure.
        if (errno == ENOENT) return ReadOutcome::Missing;
        error = "could not open the file: " + ErrnoText(errno);
        return ReadOutcome::Failed;
    }
    struct stat info {};
    // Asks about the file actually opened, which need not be the one stat() saw.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadOutcome::Failed;
    }
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "could not read the file: " + ErrnoText(errno);
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadOutcome::Ok;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buffer, n);
}

// Renames a rejected file to "<file>.corrupt-<UTC time>", never over an earlier one.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    // Tries the plain name, then "-2", "-3" and so on up to "-1000" before giving up. lstat() also
    // counts a dangling link as taken, and so does any error other than ENOENT, so a doubtful name
    // is never used.
    for (int n = 2;; ++n) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 && errno == ENOENT) break;
        if (n > 1000) {
            error = "no free name to set the file aside";
            return {};
        }
        target = base + "-" + std::to_string(n);
    }
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        error = "could not set the file aside: " + ErrnoText(errno);
        return {};
    }
    std::string syncError;
    FsyncFolder(FolderOf(file), syncError);  // best effort: the rename has happened either way
    return target;
}

// The file's text around its entries: {"entries":<entries>,"format":...,"sha256":"<hex>","version":1},
// the bytes a Save writes (nlohmann's compact dump of the document, keys in order).
constexpr std::string_view kHead = "{\"entries\":";
const std::string& ChecksumHead() {
    static const std::string head = std::string(",\"format\":\"") + kFormat + "\",\"sha256\":\"";
    return head;
}
const std::string& Tail() {
    static const std::string tail = "\",\"version\":" + std::to_string(kVersion) + "}";
    return tail;
}

// The entries of a file laid out as Save writes it, parsed, when the checksum
// holds over their bytes as read; none otherwise (the caller then reads the
// file the long way).
std::optional<nlohmann::json> EntriesOfVerifiedLayout(std::string_view text) {
    // The length of a SHA-256 digest in hexadecimal, as Sha256Hex returns it.
    constexpr std::size_t kHexSize = 64;
    // Save ends the file with one newline, which is not part of the document.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::string& middle = ChecksumHead();
    const std::string& tail = Tail();
    // The length is tested first: without it the subtractions below could wrap around on a short
    // text.
    if (text.size() < kHead.size() + middle.size() + kHexSize + tail.size() || text.substr(0, kHead.size()) != kHead ||
        text.substr(text.size() - tail.size()) != tail)
        return std::nullopt;
    // Positions are counted back from the end, so a preference that happens to contain the
    // checksum's lead-in text cannot mislead the split. For an empty store the text has 127
    // characters: the tail takes 14 and the checksum 64, so it starts at 49; the 36 characters
    // before it are the lead-in, which leaves the two characters "{}" after the 11 of the head.
    const std::size_t hexAt = text.size() - tail.size() - kHexSize;
    if (text.substr(hexAt - middle.size(), middle.size()) != middle) return std::nullopt;
    const auto entries = text.substr(kHead.size(), hexAt - middle.size() - kHead.size());
    // Hashing the bytes as read spares dumping the entries again, and they are parsed only once
    // the checksum holds.
    const auto checksum = Sha256Hex(entries);
    if (!checksum || *checksum != text.substr(hexAt, kHexSize)) return std::nullopt;
    auto parsed = nlohmann::json::parse(entries, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// Removes temporary files that an interrupted Save left next to the store file.
void RemoveLeftoverTemps(const std::filesystem::path& file) {
    const std::string prefix = TempPrefix(file);
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(file), ec);
    if (ec) return;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        // The name must go on after the prefix, as those made by Save do.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code typeError;
        // is_regular_file follows links, so links are excluded separately. Only plain files are
        // removed.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        std::error_code removeError;
        // A file that cannot be removed is left for a later Load and does not make this one fail.
        std::filesystem::remove(it->path(), removeError);
    }
}

}  // namespace

const char* ToString(LoadStatus status) {
    switch (status) {
        case LoadStatus::Loaded:
            return "loaded";
        case LoadStatus::Missing:
            return "missing";
        case LoadStatus::Corrupt:
            return "corrupt";
        case LoadStatus::Unreadable:
            return "unreadable";
    }
    return "unknown";
}

// Only remembers the path; the disk is not touched before Load or Save.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

LoadResult PreferenceStore::Load() {
    std::lock_guard lock(mutex_);
    LoadResult result;
    try {
        // Emptied before anything is read, so every outcome other than Loaded leaves an empty
        // store instead of the previous entries.
        entries_.clear();
        dirty_ = false;
        RemoveLeftoverTemps(file_);

        std::string text;
        std::string error;
        switch (ReadWholeFile(file_, text, error)) {
            case ReadOutcome::Missing:
                // Nothing to set aside here, so this returns before the step below the switch.
                result.status = LoadStatus::Missing;
                return result;
            case ReadOutcome::Failed:
                result.status = LoadStatus::Unreadable;
                result.reason = error;
                break;
            case ReadOutcome::Ok: {
                // Entries are gathered here first, so one malformed entry rejects the whole file
                // and never leaves half of it in the store.
                std::map<std::string, Value, std::less<>> loaded;
                // A non-empty reason is what marks the file as rejected in the checks further
                // down, so each call must pass a text.
                auto reject = [&](std::string why) {
                    result.status = LoadStatus::Corrupt;
                    result.reason = std::move(why);
                };
                nlohmann::json verified;  // the entries, once their checksum holds
                // Comes before either parse, so a text nested too deeply for JsonDepth is never
                // handed to the parser.
                if (!JsonDepth::IsWithin(text)) {
                    reject(JsonDepth::Problem(text));
                } else if (auto entries = EntriesOfVerifiedLayout(text)) {
                    verified = std::move(*entries);
                } else {
                    // Also reached when the layout matched but its checksum did not, so this
                    // branch is where the precise reason is found.
                    auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
                    // An empty text fails to parse as well; testing it first gives the more exact
                    // reason.
                    if (text.empty()) {
                        reject("the file is empty");
                    } else if (doc.is_discarded()) {
                        reject("not valid JSON (torn or truncated)");
                    } else if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat) {
                        reject("not a preference store file");
                    } else if (!doc.contains("version") || !doc["version"].is_number_integer()) {
                        reject("no format version");
                    } else if (doc["version"] != kVersion) {
                        reject("unsupported format version " + doc["version"].dump());
                    } else if (!doc.contains("entries") || !doc["entries"].is_object() ||
                               !doc.contains("sha256") || !doc["sha256"].is_string()) {
                        reject("entries or checksum missing");
                    } else {
                        // Another layout of the same document: the checksum covers the entries' compact text.
                        const auto checksum = Sha256Hex(doc["entries"].dump());
                        // The dump drops whitespace and sorts the keys, so a file that was merely
                        // indented or reordered still matches its checksum.
                        if (!checksum) {
                            reject("could not compute the checksum");
                        } else if (*checksum != doc["sha256"].get<std::string>()) {
                            reject("checksum mismatch");
                        } else {
                            verified = std::move(doc["entries"]);
                        }
                    }
                }
                if (result.reason.empty()) {
                    for (auto& [key, entry] : verified.items()) {
                        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v") ||
                            !entry["t"].is_string()) {
                            reject("malformed entry \"" + key + "\"");
                            break;
                        }
                        const auto& type = entry["t"].get_ref<const std::string&>();
                        auto& v = entry["v"];
                        if (type == "s" && v.is_string()) {
                            // Moved out of the parsed document, which is not needed afterwards, so
                            // long strings are not copied.
                            loaded.emplace(key, std::move(v.get_ref<std::string&>()));
                        } else if (type == "i" && IsInt32(v)) {
                            loaded.emplace(key, v.get<std::int32_t>());
                        } else if (type == "f" && v.is_string() && TextToFloat(v.get<std::string>())) {
                            loaded.emplace(key, *TextToFloat(v.get<std::string>()));
                        } else {
                            // Covers an unknown type letter as well as a value that does not fit
                            // its letter, such as "i" with 2147483648.
                            reject("malformed entry \"" + key + "\"");
                            break;
                        }
                    }
                }
                if (result.reason.empty()) {
                    // The only place where Load fills the store, after each entry has passed.
                    entries_ = std::move(loaded);
                    result.status = LoadStatus::Loaded;
                    return result;
                }
                break;
            }
        }

        // A rejected file is kept for inspection and never overwritten by the next Save.
        std::string asideError;
        // Reached for corrupt and for unreadable files alike. An empty path means the file could
        // not be renamed, and that reason is joined to the first one with a semicolon.
        result.keptAs = SetAside(file_, asideError);
        if (result.keptAs.empty()) result.reason += "; " + asideError;
    } catch (const std::exception& e) {
        entries_.clear();
        result.status = LoadStatus::Unreadable;
        result.reason = std::string("could not load: ") + e.what();
    }
    return result;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    // Runs with the mutex held. It leaves dirty_ alone, so a failed save still shows as unsaved
    // changes.
    const auto fail = [this](std::string why) {
        lastSaveError_ = std::move(why);
        return false;
    };
    try {
        // Written once, straight into the file's bytes; the checksum covers the
        // entries' text as written. The buffer is kept from one save to the
        // next, so a large store is not laid out in fresh memory every time.
        std::string& text = saveBuffer_;
        text.assign(kHead);
        // The checksum covers the text from here, starting with the opening brace of the entries.
        const std::size_t entriesAt = text.size();
        text += '{';
        for (const auto& [key, value] : entries_) {
            // Right after that brace the size is exactly entriesAt + 1, so the first entry gets no
            // comma.
            if (text.size() > entriesAt + 1) text += ',';
            // The escapes must match those of nlohmann's dump, because Load hashes dumped text
            // when a file's layout has changed.
            JsonText::AppendString(text, key);
            if (const auto* s = std::get_if<std::string>(&value)) {
                text += ":{\"t\":\"s\",\"v\":";
                JsonText::AppendString(text, *s);
            } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
                char digits[16];
                // The longest value, -2147483648, takes 11 characters, so the 16 always suffice.
                const auto end = std::to_chars(digits, digits + sizeof digits, *i).ptr;
                text += ":{\"t\":\"i\",\"v\":";
                text.append(digits, end);
            } else {
                text += ":{\"t\":\"f\",\"v\":";
                // Written as a JSON string because JSON numbers cannot express infinity or NaN.
                JsonText::AppendString(text, FloatToText(std::get<float>(value)));
            }
            text += '}';
        }
        text += '}';
        // Taken after the closing brace of the entries and before anything is appended, so it
        // covers the same bytes that EntriesOfVerifiedLayout cuts out.
        const auto checksum = Sha256Hex(std::string_view(text).substr(entriesAt));
        if (!checksum) return fail("could not compute the checksum");
        text.append(ChecksumHead()).append(*checksum).append(Tail()).append("\n");

        const auto folder = FolderOf(file_);
        std::string error;
        if (!EnsureFolder(folder, error)) return fail(error);

        // In the same folder as the target, since rename() cannot move a file between file
        // systems. mkostemp replaces the six X in place, so temp then holds the real name.
        std::string temp = (folder / (TempPrefix(file_) + "XXXXXX")).string();
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return fail("could not create a temporary file in " + folder.string() + ": " + ErrnoText(errno));
        // The message, with its errno text, is built before this runs, so close() and unlink()
        // cannot change the error reported.
        const auto abandon = [&](std::string why) {
            ::close(fd);
            ::unlink(temp.c_str());
            return fail(std::move(why));
        };
        if (::fchmod(fd, 0600) != 0)
            return abandon("could not make the file owner-only: " + ErrnoText(errno));
        if (!WriteAll(fd, text, error)) return abandon("could not write " + temp + ": " + error);
        int rc;
        do {
            // The data must be on disk before the rename; otherwise a crash could leave the final
            // name on an incomplete file.
            rc = ::fsync(fd);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) return abandon("could not sync " + temp + ": " + ErrnoText(errno));
        // From here abandon no longer fits: it would close the descriptor a second time.
        if (::close(fd) != 0) {
            const int closeError = errno;
            ::unlink(temp.c_str());
            return fail("could not close " + temp + ": " + ErrnoText(closeError));
        }
        // Replaces the old file in one step, so a reader finds either the old store or the new
        // one, never a mixture.
        if (std::rename(temp.c_str(), file_.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(temp.c_str());
            return fail("could not move the new file into place: " + ErrnoText(renameError));
        }
        // The new file is already in place at this point. The save still reports failure, and
        // dirty_ stays set, because the rename might not survive a power loss.
        if (!FsyncFolder(folder, error)) return fail(error);
        dirty_ = false;
        lastSaveError_.clear();
        return true;
    } catch (const std::exception& e) {
        return fail(std::string("could not save: ") + e.what());
    }
}

// Holds the reason of the latest failed save and is empty again after a successful one.
std::string PreferenceStore::LastSaveError() const {
    std::lock_guard lock(mutex_);
    return lastSaveError_;
}

// A value of another type is not converted: for a key set with SetInt this returns the default.
// The result is a copy, so it stays valid when the entry changes later.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    }
    return std::string(defaultValue);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        // A stored float is not rounded, nor a string parsed; both give the default.
        if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    }
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* f = std::get_if<float>(&it->second)) return *f;
    }
    return defaultValue;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The parser rejects a document with invalid UTF-8, so one such value would make the whole
    // file unloadable.
    if (!engine::IsValidUtf8(value)) return false;
    return SetValue(key, std::string(value));
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    return SetValue(key, value);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return SetValue(key, value);
}

bool PreferenceStore::SetValue(std::string_view key, Value value) {
    // False means the key was refused; storing a value equal to the present one still returns
    // true.
    if (!engine::IsValidUtf8(key)) return false;
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        dirty_ = true;
        return true;
    }
    // Compare floats by their bits, so that NaN and -0 count as what they are.
    const bool same =
        it->second.index() == value.index() &&
        (std::holds_alternative<float>(value) ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                                    std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                                              : it->second == value);
    // An equal value leaves the store clean, so setting the same preference repeatedly does not
    // call for a save. A change of type counts as different, and so does replacing 0 with -0,
    // although the two compare equal.
    if (!same) {
        it->second = std::move(value);
        dirty_ = true;
    }
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return entries_.find(key) != entries_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    // Deleting an absent key is no change and does not mark the store dirty; DeleteAll treats an
    // empty store the same way.
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool PreferenceStore::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

}  // namespace engine
