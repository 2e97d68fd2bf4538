/*
 * Checks the preference store through the files it leaves on disk. Most tests fill one store, save
 * it, and open a second store on the same path, so what they compare has really passed through the
 * file. Others write or damage the file themselves and check what Load reports, what it sets
 * aside, and that the store can be used afterwards. The file is one JSON object holding the
 * entries, a format name, a version and a SHA-256 over the compact text of the entries. Helpers
 * build and read such files byte by byte, without going through the store.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::LoadStatus;
using engine::PreferenceStore;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The folder must exist already: a failed open is not reported and
// nothing gets written.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives the digest as lower-case hex, 64 characters for SHA-256, so tests can write files whose
// checksum matches.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr), 1);
    std::string hex;
    // Two digits and the terminating zero that snprintf adds.
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        // The zero padding keeps two characters per byte: 10 becomes "0a", not "a".
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

// Drops the file type and keeps the permission bits, so a regular file with st_mode 0100644 gives
// 0644.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Every file in the folder whose name starts with the prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a starts-with test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// A fresh folder per test; the store file sits in a not yet existing sub-folder.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, hence the writable string.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only named here, not created. Save has to make it, and a test that writes files there
        // itself must create it first.
        folder_ = root_ / "data";
        file_ = folder_ / "prefs.json";
    }
    void TearDown() override {
        // With the error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Saves a small known store and returns the file's bytes.
    std::string SaveKnownStore() {
        // There is no Load, so the store starts empty and Save replaces whatever file was there.
        // Tests that call this again in a loop rely on that.
        PreferenceStore store(file_);
        store.SetString("name", "hello");
        store.SetInt("count", 42);
        // 0.25 has an exact binary form, so it can be compared with == after loading.
        store.SetFloat("ratio", 0.25f);
        EXPECT_TRUE(store.Save()) << store.LastSaveError();
        return ReadBytes(file_);
    }

    fs::path root_, folder_, file_;
};

TEST_F(PreferenceStoreTest, MissingFileIsAFreshEmptyStore) {
    PreferenceStore store(file_);
    const auto result = store.Load();
    EXPECT_EQ(result.status, LoadStatus::Missing);
    // A missing file is the normal first start: it counts as success, gives no reason and leaves
    // nothing to save.
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(result.reason.empty());
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, StringsRoundTripAcrossInstances) {
    // 300000 times four characters plus the last four make a value of 1,200,004 characters, far
    // larger than any other here.
    std::string longBase64;
    for (int i = 0; i < 300000; ++i) longBase64 += "QUJD";
    longBase64 += "RA==";
    // Covers text the file format has to escape or carry through: quotes, backslashes, control
    // characters, multi-byte UTF-8 in key and value, an empty value and an empty key. The control
    // case passes its length, since a string built from the bare literal would end at the NUL
    // inside it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"ascii", "plain text"},
        {"accents", "h\xC3\xA9llo w\xC3\xB6rld"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E key", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x8E\x89"},
        {"json-ish", "{\"a\":[1,2]}\\ \"quoted\"\n\ttab\r"},
        {"control", std::string("nul\0inside\x01\x1F", 13)},
        {"long-base64", longBase64},
        {"", "empty key"},
    };
    {
        PreferenceStore store(file_);
        for (const auto& [key, value] : cases) ASSERT_TRUE(store.SetString(key, value)) << key;
        ASSERT_TRUE(store.Save()) << store.LastSaveError();
    }
    // A second store has only the file to go by, so nothing can come from the first one's memory.
    PreferenceStore reopened(file_);
    ASSERT_EQ(reopened.Load().status, LoadStatus::Loaded);
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        // The default differs from all the values, so a lost entry shows up even where the saved
        // value is empty.
        EXPECT_EQ(reopened.GetString(key, "default"), value) << key;
    }
}

TEST_F(PreferenceStoreTest, IntsRoundTripAcrossInstances) {
    // Includes both ends of the 32-bit range, where a narrowing or sign mistake would show.
    const std::vector<std::int32_t> values = {
        0, 1, -1, 42, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    {
        PreferenceStore store(file_);
        for (std::size_t i = 0; i < values.size(); ++i) store.SetInt("int" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Save()) << store.LastSaveError();
    }
    PreferenceStore reopened(file_);
    ASSERT_EQ(reopened.Load().status, LoadStatus::Loaded);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // 7 is not among the values, so it would reveal a missing entry.
        EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 7), values[i]) << i;
    }
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitForBit) {
    using limits = std::numeric_limits<float>;
    // Values that text conversion tends to lose: both zeros, numbers without an exact decimal
    // form, the smallest and largest magnitudes, the infinities, and NaN with either sign.
    const std::vector<float> values = {0.f,
                                       -0.f,
                                       0.1f,
                                       1.f / 3.f,
                                       -2.5e-7f,
                                       123456.789f,
                                       limits::min(),
                                       limits::denorm_min(),
                                       limits::max(),
                                       -limits::max(),
                                       limits::epsilon(),
                                       limits::infinity(),
                                       -limits::infinity(),
                                       limits::quiet_NaN(),
                                       -limits::quiet_NaN()};
    {
        PreferenceStore store(file_);
        for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Save()) << store.LastSaveError();
    }
    PreferenceStore reopened(file_);
    ASSERT_EQ(reopened.Load().status, LoadStatus::Loaded);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Compares the bits, because == would fail for NaN, which never equals itself, and would
        // let -0 pass for 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("f" + std::to_string(i), 9.f)),
                  std::bit_cast<std::uint32_t>(values[i]))
            << "value " << values[i];
    }
}

TEST_F(PreferenceStoreTest, FloatsAreWrittenAsTheirShortestText) {
    PreferenceStore store(file_);
    store.SetFloat("ratio", 0.1f);
    ASSERT_TRUE(store.Save()) << store.LastSaveError();
    // The number is stored as a string. 0.1 is the shortest text that reads back as this float;
    // widened to double it would print as 0.10000000149011612.
    EXPECT_NE(ReadBytes(file_).find("\"v\":\"0.1\""), std::string::npos) << ReadBytes(file_);
}

TEST_F(PreferenceStoreTest, GetOfAnotherTypeReturnsTheDefault) {
    PreferenceStore store(file_);
    store.SetInt("i", 5);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "12");
    ASSERT_TRUE(store.Save());

    PreferenceStore reopened(file_);
    ASSERT_EQ(reopened.Load().status, LoadStatus::Loaded);
    // Getters do not convert between types. The entry exists, but as an int, so the string getter
    // returns its default.
    EXPECT_EQ(reopened.GetString("i", "d"), "d");
    EXPECT_EQ(reopened.GetFloat("i", -3.f), -3.f);
    EXPECT_EQ(reopened.GetInt("f", 9), 9);
    EXPECT_EQ(reopened.GetString("f"), "");
    // The text "12" is not parsed into a number: the result is 0, the default when none is given.
    EXPECT_EQ(reopened.GetInt("s"), 0);
    EXPECT_EQ(reopened.GetFloat("s"), 0.f);
    EXPECT_EQ(reopened.GetInt("missing", 11), 11);

    // A Set of another type replaces the value and its type.
    reopened.SetString("i", "now text");
    EXPECT_EQ(reopened.GetString("i"), "now text");
    EXPECT_EQ(reopened.GetInt("i", -1), -1);
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedAfterSaveAndReload) {
    {
        PreferenceStore store(file_);
        store.SetString("keep", "k");
        store.SetInt("drop", 1);
        store.DeleteKey("drop");
        // Deleting an unknown key does nothing and is no error.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("drop"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(file_);
    ASSERT_EQ(reopened.Load().status, LoadStatus::Loaded);
    EXPECT_TRUE(reopened.HasKey("keep"));
    EXPECT_FALSE(reopened.HasKey("drop"));

    reopened.DeleteAll();
    EXPECT_FALSE(reopened.HasKey("keep"));
    ASSERT_TRUE(reopened.Save());

    PreferenceStore emptied(file_);
    // A store saved with no entries still has a file, so it loads as Loaded and not as Missing.
    EXPECT_EQ(emptied.Load().status, LoadStatus::Loaded);
    EXPECT_FALSE(emptied.HasKey("keep"));
}

TEST_F(PreferenceStoreTest, DirtyTracksUnsavedChanges) {
    PreferenceStore store(file_);
    store.Load();
    // Loading, even with no file there, does not count as a change.
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());

    // Only a real change makes the store dirty; setting an equal value or deleting an absent key
    // does not.
    store.SetInt("a", 1);        // same value
    store.DeleteKey("missing");  // nothing to delete
    EXPECT_FALSE(store.IsDirty());
    // The type is part of what is compared, so int 1 and float 1 are different entries.
    store.SetFloat("a", 1.f);  // same number, another type
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsRefusedAndDoesNotBlockSaving) {
    PreferenceStore store(file_);
    store.SetString("good", "fine");
    // Each refused text breaks UTF-8 in its own way: a lead byte without a continuation byte, an
    // overlong form of "/", an encoded surrogate, and below a byte that never occurs and a
    // sequence cut short. Set returns false and stores nothing.
    EXPECT_FALSE(store.SetString("bad-value", "\xC3\x28"));
    EXPECT_FALSE(store.SetString("overlong", "\xC0\xAF"));
    EXPECT_FALSE(store.SetString("surrogate", "\xED\xA0\x80"));
    // Keys go through the same check as string values, whatever the type of the entry.
    EXPECT_FALSE(store.SetInt("\xFF key", 1));
    EXPECT_FALSE(store.SetFloat("cut \xE6\x97", 1.f));
    EXPECT_FALSE(store.HasKey("bad-value"));
    // One refused Set must not spoil the rest: the valid entry can still be saved.
    ASSERT_TRUE(store.Save()) << store.LastSaveError();

    PreferenceStore reopened(file_);
    ASSERT_EQ(reopened.Load().status, LoadStatus::Loaded);
    EXPECT_EQ(reopened.GetString("good"), "fine");
}

TEST_F(PreferenceStoreTest, CrashBeforeRenameLeavesTheOldDataAndTheTempIsCleaned) {
    const std::string oldBytes = SaveKnownStore();

    // What an interrupted Save leaves behind: a half-written temp file, and a
    // complete one whose rename never happened.
    WriteBytes(folder_ / "prefs.json.tmp-a1b2c3", oldBytes.substr(0, oldBytes.size() / 2));
    {
        // A finished Save leaves no temporary file, so the complete one is made by saving under
        // another name and renaming the result.
        PreferenceStore newer(folder_ / "elsewhere.json");
        newer.SetString("name", "never committed");
        ASSERT_TRUE(newer.Save());
        fs::rename(folder_ / "elsewhere.json", folder_ / "prefs.json.tmp-d4e5f6");
    }
    // Belongs to a store with another file name in the same folder, so the cleaning must leave it
    // alone.
    WriteBytes(folder_ / "other.json.tmp-zzzzzz", "not ours");

    PreferenceStore store(file_);
    // Load does the cleaning. It must read the real file and not take over the complete temporary
    // one, though that is newer.
    const auto result = store.Load();
    ASSERT_EQ(result.status, LoadStatus::Loaded) << result.reason;
    EXPECT_EQ(store.GetString("name"), "hello");
    EXPECT_EQ(store.GetInt("count"), 42);
    EXPECT_EQ(store.GetFloat("ratio"), 0.25f);
    EXPECT_EQ(ReadBytes(file_), oldBytes);
    EXPECT_TRUE(FilesStartingWith(folder_, "prefs.json.tmp-").empty());
    EXPECT_TRUE(fs::exists(folder_ / "other.json.tmp-zzzzzz"));
}

TEST_F(PreferenceStoreTest, FailedSaveReportsKeepsDirtyAndLeavesNoTemp) {
    fs::create_directories(file_);  // a folder where the file should go: the rename cannot succeed
    PreferenceStore store(file_);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.LastSaveError().empty());
    // The change is still unsaved, so a caller can see that and try again.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(FilesStartingWith(folder_, "prefs.json.tmp-").empty());

    // A path through a regular file cannot become a folder.
    WriteBytes(root_ / "plain-file", "x");
    // The parent of this path is a regular file, so Save fails already at preparing the folder,
    // and the error must say so.
    PreferenceStore blocked(root_ / "plain-file" / "prefs.json");
    blocked.SetInt("a", 1);
    EXPECT_FALSE(blocked.Save());
    EXPECT_NE(blocked.LastSaveError().find("not a folder"), std::string::npos) << blocked.LastSaveError();
}

TEST_F(PreferenceStoreTest, UnreadablePathIsReportedAndSetAside) {
    // The inner folder serves as a marker: finding it under the kept path shows that the folder
    // was moved whole.
    fs::create_directories(file_ / "inner");  // a folder where the file should be
    PreferenceStore store(file_);
    const auto result = store.Load();
    EXPECT_EQ(result.status, LoadStatus::Unreadable);
    EXPECT_FALSE(result.reason.empty());
    ASSERT_FALSE(result.keptAs.empty());
    EXPECT_TRUE(fs::is_directory(result.keptAs / "inner"));
    store.SetInt("a", 1);
    // Load has moved the folder away, so the path is free. Without that Load, Save onto a folder
    // fails.
    EXPECT_TRUE(store.Save()) << store.LastSaveError();
}

TEST_F(PreferenceStoreTest, DamagedFilesAreDetectedKeptAsideAndStartEmpty) {
    // A plain function pointer is enough, because the lambdas below capture nothing.
    struct Case {
        const char* name;
        std::string (*damage)(const std::string&);
    };
    // Each entry turns the bytes of a good file into damaged ones. The saved file ends with a
    // brace and a newline, so cutting two characters takes the closing brace with it. The bit
    // flips keep the JSON well formed where they hit a value, so there only the checksum can give
    // them away.
    const std::vector<Case> cases = {
        {"truncated to half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"last brace lost", [](const std::string& s) { return s.substr(0, s.size() - 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"value bit flipped",
         [](const std::string& s) {
             std::string d = s;
             // 'h' is 0x68, and flipping its lowest bit gives 0x69, 'i'.
             d[d.find("hello")] ^= 0x01;  // "hello" -> "iello"
             return d;
         }},
        {"int digit bit flipped",
         [](const std::string& s) {
             std::string d = s;
             // '4' is 0x34 and becomes 0x36, '6', so 42 turns into 62. The entries stand before
             // the checksum in the file, so the first "42" found is the value and not part of the
             // digest.
             d[d.find("42")] ^= 0x02;  // 4 -> 6
             return d;
         }},
        {"checksum bit flipped",
         [](const std::string& s) {
             std::string d = s;
             // The searched text is 10 characters long, so this hits the first digit of the
             // checksum.
             d[d.find("\"sha256\":\"") + 10] ^= 0x01;
             return d;
         }},
        {"zeroed tail (torn write)",
         [](const std::string& s) {
             std::string d = s;
             // Keeps the first third and turns the rest into zero bytes, with the file length
             // unchanged.
             for (std::size_t i = d.size() / 3; i < d.size(); ++i) d[i] = '\0';
             return d;
         }},
        {"another program's JSON", [](const std::string&) { return std::string("{\"name\":\"hello\"}\n"); }},
        {"newer format version",
         [](const std::string& s) {
             std::string d = s;
             // Replaces exactly the 11 characters of the old text. The checksum covers only the
             // entries and still matches, so the version itself must be what is refused.
             d.replace(d.find("\"version\":1"), 11, "\"version\":2");
             return d;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes a good file over the one the previous round left, so every kind of damage starts
        // from the same content.
        const std::string damaged = c.damage(SaveKnownStore());
        WriteBytes(file_, damaged);

        PreferenceStore store(file_);
        const auto result = store.Load();
        EXPECT_EQ(result.status, LoadStatus::Corrupt);
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.reason.empty());
        // Nothing of a damaged file is used, not even entries that could still be read.
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_FALSE(store.HasKey("count"));
        // Starting empty after damage is not an unsaved change.
        EXPECT_FALSE(store.IsDirty());

        // Set aside unchanged, under the corrupt name, next to the store file.
        ASSERT_FALSE(result.keptAs.empty());
        EXPECT_EQ(result.keptAs.parent_path(), folder_);
        EXPECT_EQ(result.keptAs.filename().string().rfind("prefs.json.corrupt-", 0), 0u) << result.keptAs;
        EXPECT_EQ(ReadBytes(result.keptAs), damaged);
        // The damaged file was moved, not copied, so the store path is free again.
        EXPECT_FALSE(fs::exists(file_));

        // The store works on: a new Save does not touch the kept copy.
        store.SetString("fresh", "start");
        ASSERT_TRUE(store.Save()) << store.LastSaveError();
        // Checked again after the Save, as the kept copy may be the only one left of the old data.
        EXPECT_EQ(ReadBytes(result.keptAs), damaged);
        PreferenceStore reopened(file_);
        ASSERT_EQ(reopened.Load().status, LoadStatus::Loaded);
        EXPECT_EQ(reopened.GetString("fresh"), "start");
    }
    // Damage found within the same second never overwrites an earlier kept copy.
    EXPECT_EQ(FilesStartingWith(folder_, "prefs.json.corrupt-").size(), cases.size());
}

TEST_F(PreferenceStoreTest, EverySingleBitFlipIsDetectedOrHarmless) {
    const std::string good = SaveKnownStore();
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string damaged = good;
        // Flips one bit in each byte, and which one moves along with the position: byte 0 has bit
        // 0 flipped, byte 10 has bit 2, since 10 % 8 is 2.
        damaged[i] = static_cast<char>(damaged[i] ^ (1 << (i % 8)));
        WriteBytes(file_, damaged);
        PreferenceStore store(file_);
        const auto result = store.Load();
        // Some flips may leave the meaning as it was, so loading is allowed, but only with all
        // three values intact.
        if (result.status == LoadStatus::Loaded) {
            // Only a flip that leaves the same contents may pass.
            EXPECT_EQ(store.GetString("name"), "hello") << "byte " << i;
            EXPECT_EQ(store.GetInt("count"), 42) << "byte " << i;
            EXPECT_EQ(store.GetFloat("ratio"), 0.25f) << "byte " << i;
        } else {
            // A flipped bit must not be reported as a missing or unreadable file.
            EXPECT_EQ(result.status, LoadStatus::Corrupt) << "byte " << i;
            EXPECT_FALSE(store.HasKey("name")) << "byte " << i;
        }
    }
}

TEST_F(PreferenceStoreTest, MalformedEntryIsCorruptEvenWithAMatchingChecksum) {
    // Well-formed files with a valid checksum whose entries a faulty writer produced.
    const std::vector<std::string> badEntries = {
        R"({"n":{"t":"i","v":4294967296}})",  // outside int32
        R"({"n":{"t":"i","v":1.5}})",
        R"({"n":{"t":"f","v":"1,5"}})",  // not invariant text
        R"({"n":{"t":"f","v":1.5}})",        R"({"n":{"t":"s","v":7}})", R"({"n":{"t":"x","v":"?"}})",
        R"({"n":{"v":"no type"}})",          R"({"n":"bare"})",
    };
    for (const auto& entries : badEntries) {
        SCOPED_TRACE(entries);
        // No store has saved here yet, so the folder must be made by hand. In later rounds the
        // call finds it there and does nothing.
        fs::create_directories(folder_);
        // Puts the file together by hand in the store's own layout. The checksum is taken over
        // exactly the entries text that is written.
        WriteBytes(file_, R"({"entries":)" + entries + R"(,"format":"trelvik-prefs","sha256":")" +
                              Sha256Hex(entries) + R"(","version":1})" + "\n");
        PreferenceStore store(file_);
        const auto result = store.Load();
        EXPECT_EQ(result.status, LoadStatus::Corrupt);
        // The reason must name the key of the faulty entry.
        EXPECT_NE(result.reason.find("\"n\""), std::string::npos) << result.reason;
        EXPECT_FALSE(store.HasKey("n"));
        EXPECT_FALSE(result.keptAs.empty());
    }

    // The same layout with a proper entry loads, so the cases above fail for their entry alone.
    const std::string entries = R"({"n":{"t":"f","v":"1.5"}})";
    WriteBytes(file_, R"({"entries":)" + entries + R"(,"format":"trelvik-prefs","sha256":")" +
                          Sha256Hex(entries) + R"(","version":1})" + "\n");
    PreferenceStore store(file_);
    ASSERT_EQ(store.Load().status, LoadStatus::Loaded);
    EXPECT_EQ(store.GetFloat("n"), 1.5f);
}

TEST_F(PreferenceStoreTest, FileIsOwnerOnlyAndNewFoldersTooWhateverTheUmask) {
    // With an empty mask the system removes no permissions, so the modes seen below are the ones
    // the store asked for. The mask belongs to the whole process and is put back before the first
    // ASSERT, which could leave the function early.
    const mode_t oldMask = ::umask(0);
    // Two missing levels, to see that each new folder gets the strict mode and not just the last.
    const fs::path nested = root_ / "a" / "b" / "prefs.json";
    PreferenceStore store(nested);
    store.SetString("k", "v");
    const bool saved = store.Save();
    ::umask(oldMask);
    ASSERT_TRUE(saved) << store.LastSaveError();
    EXPECT_EQ(Mode(nested), 0600u);
    EXPECT_EQ(Mode(root_ / "a" / "b"), 0700u);
    EXPECT_EQ(Mode(root_ / "a"), 0700u);
}

TEST_F(PreferenceStoreTest, AnOpenFileIsReplacedByAnOwnerOnlyOne) {
    fs::create_directories(folder_);
    SaveKnownStore();
    // Opens the file to group and others, as if something else had changed it after the first
    // save.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    ASSERT_EQ(Mode(file_), 0644u);
    PreferenceStore store(file_);
    ASSERT_EQ(store.Load().status, LoadStatus::Loaded);
    // A real change, so Save has something to write.
    store.SetInt("count", 43);
    ASSERT_TRUE(store.Save());
    // The mode comes from the newly written file and is not carried over from the old one.
    EXPECT_EQ(Mode(file_), 0600u);
}

}  // namespace

namespace {

// A store written by the first version of this code (tricky keys and values of
// every type), kept as it was written.
fs::path FirstFormatFixture() {
    // Three steps up from this source file lead to the tests folder, so the path is
    // tests/data/prefs/preferences_v1.json. Moving this file to another depth breaks it, and the
    // sources must be present where the test runs.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "prefs" / "preferences_v1.json";
}

}  // namespace

// Both ways: a file of the first writer loads, and the same contents are
// written back to the very same bytes, so that writer's loader takes them too.
TEST_F(PreferenceStoreTest, TheFirstFormatLoadsAndIsWrittenBackByteForByte) {
    const std::string written = ReadBytes(FirstFormatFixture());
    // ReadBytes returns an empty string for a file it cannot open, so this stops the test when the
    // fixture is not found.
    ASSERT_FALSE(written.empty());
    fs::create_directories(folder_);
    // Works on a copy, because Load may move a file it refuses, and the fixture must stay where it
    // is.
    WriteBytes(file_, written);
    PreferenceStore store(file_);
    ASSERT_EQ(store.Load().status, LoadStatus::Loaded);
    EXPECT_EQ(store.GetString("quotes \"and\" \\backslash/"), "line\nbreak\ttab\r\x01\x1f\x7f end");
    EXPECT_EQ(store.GetString("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), "\xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_EQ(store.GetInt("int min"), std::numeric_limits<std::int32_t>::min());
    // NaN needs isnan, as it equals nothing, and the next check needs signbit, as -0 and 0 compare
    // equal.
    EXPECT_TRUE(std::isnan(store.GetFloat("float nan")));
    EXPECT_TRUE(std::signbit(store.GetFloat("float negative zero")));
    EXPECT_EQ(store.GetFloat("float tiny"), std::numeric_limits<float>::denorm_min());

    const fs::path copy = folder_ / "copy.json";
    PreferenceStore again(copy);
    // The three loops have to name every key of the fixture with its right type. A key left out,
    // or read with the wrong getter, would change the bytes compared below.
    for (const char* key : {"plain", "empty", "quotes \"and\" \\backslash/", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                            "Zz/Base64+Key=="})
        again.SetString(key, store.GetString(key));
    for (const char* key : {"int max", "int min", "zero"}) again.SetInt(key, store.GetInt(key));
    for (const char* key : {"float", "float negative zero", "float nan", "float inf", "float tiny"})
        again.SetFloat(key, store.GetFloat(key));
    ASSERT_TRUE(again.Save()) << again.LastSaveError();
    EXPECT_EQ(ReadBytes(copy), written);

    // The same document laid out otherwise (indented) still loads: its checksum
    // is checked over the entries' compact text.
    WriteBytes(file_, nlohmann::json::parse(written).dump(2));
    PreferenceStore indented(file_);
    EXPECT_EQ(indented.Load().status, LoadStatus::Loaded);
    EXPECT_EQ(indented.GetInt("int max"), std::numeric_limits<std::int32_t>::max());
}
