#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "kits/KitRegistry.h"
#include "kits/console/ConsoleCapture.h"
#include "kits/console/ConsoleWriter.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace kits {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kits-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::vector<nlohmann::json> ReadJsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

unsigned Permissions(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

TEST(SimulatedCrashReportKitTest, RecordsEverythingInOrderInMemory) {
    SimulatedCrashReportKit kit;
    kit.SetUserId("user-1");
    kit.Log("before the failure");
    kit.SetCustomKey("screen", "home");
    kit.RecordException({"runtime_error", "boom", ""});
    kit.SetCustomKey("screen", "cashout");

    EXPECT_EQ(kit.LogLines(), std::vector<std::string>{"before the failure"});
    EXPECT_EQ(kit.Exceptions(), (std::vector<NonFatalReport>{{"runtime_error", "boom", ""}}));
    EXPECT_EQ(kit.CustomKeys(), (std::map<std::string, std::string>{{"screen", "cashout"}}))
        << "the last value wins";
    EXPECT_EQ(kit.UserId(), "user-1");
    auto records = kit.Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, SimulatedCrashReportKit::Record::Kind::UserId);
    EXPECT_EQ(records[3].kind, SimulatedCrashReportKit::Record::Kind::Exception);
    EXPECT_FALSE(kit.FilePath().has_value());

    kit.Clear();
    EXPECT_TRUE(kit.Records().empty());
    EXPECT_FALSE(kit.UserId().has_value());
}

TEST(SimulatedCrashReportKitTest, AppendsOneJsonLinePerRecordToAnOwnerOnlyFile) {
    TempFolder temp;
    fs::path folder = temp.Path() / "data";
    {
        SimulatedCrashReportKit kit(folder);
        kit.Log("line one\nline two");
        kit.RecordException({"BackendError", "no \"answer\"", "at Server::Send"});
        kit.SetCustomKey("k", "v");
        kit.SetUserId("u");
        EXPECT_EQ(kit.LastFileError(), "");
    }
    SimulatedCrashReportKit relaunched(folder);
    relaunched.Log("after relaunch");

    fs::path file = folder / SimulatedCrashReportKit::kFileName;
    auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 5u) << "a relaunch appends, and a line break in a text stays in its record";
    EXPECT_EQ(lines[0], (nlohmann::json{{"kind", "log"}, {"text", "line one\nline two"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"kind", "exception"},
                                        {"type", "BackendError"},
                                        {"message", "no \"answer\""},
                                        {"stack_trace", "at Server::Send"}}));
    EXPECT_EQ(lines[2], (nlohmann::json{{"kind", "custom_key"}, {"key", "k"}, {"value", "v"}}));
    EXPECT_EQ(lines[3], (nlohmann::json{{"kind", "user_id"}, {"user_id", "u"}}));
    EXPECT_EQ(lines[4]["text"], "after relaunch");
    EXPECT_EQ(Permissions(file), 0600u);
    EXPECT_EQ(Permissions(folder), 0700u);
}

// Bounded on disk: past the limit the file becomes the older one and the
// record being written starts a new file whole; nothing of the newest is lost.
TEST(SimulatedCrashReportKitTest, TheFileRotatesAtItsLimitAndKeepsTheNewestRecordsWhole) {
    TempFolder temp;
    constexpr std::uintmax_t kLimit = 2000;
    const fs::path file = temp.Path() / SimulatedCrashReportKit::kFileName;
    const fs::path older = temp.Path() / SimulatedCrashReportKit::kOlderFileName;
    SimulatedCrashReportKit kit(temp.Path(), kLimit);
    for (int i = 0; i < 100; ++i) {
        kit.Log("breadcrumb " + std::to_string(i) + " " + std::string(80, 'x'));
        ASSERT_LE(fs::file_size(file), kLimit) << i;
    }
    EXPECT_LE(fs::file_size(older), kLimit);
    const auto newest = ReadJsonLines(file);
    const auto before = ReadJsonLines(older);
    ASSERT_FALSE(newest.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(newest.back()["text"].get<std::string>().rfind("breadcrumb 99 ", 0), 0u);
    // The two files hold the last records in order, with no gap between them.
    const auto number = [](const nlohmann::json& line) {
        return std::stoi(line["text"].get<std::string>().substr(std::string("breadcrumb ").size()));
    };
    EXPECT_EQ(number(before.back()) + 1, number(newest.front()));
    EXPECT_EQ(Permissions(file), 0600u);

    // A record larger than the limit is still written whole, in a file of its own.
    const std::string big(3 * kLimit, 'y');
    kit.Log(big);
    ASSERT_EQ(ReadJsonLines(file).size(), 1u);
    EXPECT_EQ(ReadJsonLines(file)[0]["text"], big);
    EXPECT_EQ(number(ReadJsonLines(older).back()), 99);
    kit.Log("after the big one");
    EXPECT_EQ(ReadJsonLines(file).size(), 1u);
    EXPECT_EQ(ReadJsonLines(older)[0]["text"], big);
    EXPECT_EQ(kit.LastFileError(), "");
}

// The kit counts the file's size itself: a relaunch starts from the size of
// the file the last run left, and rotates at the same limit.
TEST(SimulatedCrashReportKitTest, ARelaunchCountsFromTheFileItFindsAndRotatesAtTheLimit) {
    TempFolder temp;
    constexpr std::uintmax_t kLimit = 1000;
    const fs::path file = temp.Path() / SimulatedCrashReportKit::kFileName;
    const fs::path older = temp.Path() / SimulatedCrashReportKit::kOlderFileName;
    const std::string line(100, 'a');  // a record of 125 bytes
    {
        SimulatedCrashReportKit kit(temp.Path(), kLimit);
        for (int i = 0; i < 7; ++i) kit.Log(line);
    }
    ASSERT_EQ(fs::file_size(file), 875u);
    SimulatedCrashReportKit relaunched(temp.Path(), kLimit);
    relaunched.Log(line);  // exactly at the limit: still this file
    ASSERT_EQ(fs::file_size(file), kLimit);
    relaunched.Log("after the limit " + line);
    EXPECT_EQ(ReadJsonLines(older).size(), 8u) << "the first run's records and the relaunch's first";
    ASSERT_EQ(ReadJsonLines(file).size(), 1u);
    EXPECT_EQ(ReadJsonLines(file)[0]["text"], "after the limit " + line);
    EXPECT_LE(fs::file_size(older), kLimit);
    EXPECT_EQ(relaunched.LastFileError(), "");
}

TEST(SimulatedCrashReportKitTest, AnExistingFileWithWiderPermissionsIsNarrowed) {
    TempFolder temp;
    fs::path file = temp.Path() / SimulatedCrashReportKit::kFileName;
    std::ofstream(file) << "";
    fs::permissions(file, fs::perms::all, fs::perm_options::replace);
    SimulatedCrashReportKit kit(temp.Path());
    kit.Log("x");
    EXPECT_EQ(Permissions(file), 0600u);
}

TEST(SimulatedCrashReportKitTest, AnUnwritableFileKeepsTheRecordInMemoryAndSaysWhy) {
    TempFolder temp;
    fs::path file = temp.Path() / SimulatedCrashReportKit::kFileName;
    fs::create_directory(file);  // a folder where the file should be
    SimulatedCrashReportKit kit(temp.Path());
    kit.Log("kept");
    EXPECT_EQ(kit.LogLines(), std::vector<std::string>{"kept"});
    EXPECT_NE(kit.LastFileError().find("cannot open"), std::string::npos) << kit.LastFileError();
}

TEST(SimulatedCrashReportKitTest, ReportsFromSeveralThreadsAreAllKeptWholeInTheFile) {
    TempFolder temp;
    SimulatedCrashReportKit kit(temp.Path());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&kit, t] {
            for (int i = 0; i < 50; ++i)
                kit.RecordException({"E" + std::to_string(t), std::to_string(i), ""});
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(kit.Exceptions().size(), 200u);
    EXPECT_EQ(ReadJsonLines(temp.Path() / SimulatedCrashReportKit::kFileName).size(), 200u);
}

TEST(ConsoleWriterTest, EachLineReachesTheSinkWithItsLevel) {
    std::vector<std::pair<ConsoleLevel, std::string>> seen;
    ConsoleWriter writer(
        [&](ConsoleLevel level, const std::string& text) { seen.emplace_back(level, text); });
    writer.Info("i");
    writer.Warning("w");
    writer.Error("e\nsecond line");
    EXPECT_EQ(seen,
              (std::vector<std::pair<ConsoleLevel, std::string>>{{ConsoleLevel::Info, "i"},
                                                                 {ConsoleLevel::Warning, "w"},
                                                                 {ConsoleLevel::Error, "e\nsecond line"}}));
}

TEST(ConsoleWriterTest, TheDefaultWriterWritesTheLineToStandardError) {
    ::testing::internal::CaptureStderr();
    ConsoleWriter().Warning("to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Registry::Reset(); }
    void TearDown() override { Registry::Reset(); }
};

TEST_F(RegistryTest, WithoutAnInstalledKitAStableDefaultSimulatedOneServes) {
    auto first = Registry::CrashReports();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<SimulatedCrashReportKit*>(first.get()), nullptr);
    EXPECT_EQ(Registry::CrashReports(), first) << "the default keeps what it recorded between calls";
    EXPECT_EQ(Registry::CrashReports.Installed(), nullptr);
}

TEST_F(RegistryTest, AnInstalledKitServesUntilNullOrAResetBringsBackTheDefault) {
    auto installed = std::make_shared<SimulatedCrashReportKit>();
    Registry::CrashReports.Install(installed);
    Registry::CrashReports()->Log("through the registry");
    EXPECT_EQ(installed->LogLines(), std::vector<std::string>{"through the registry"});

    Registry::CrashReports.Install(nullptr);
    EXPECT_NE(Registry::CrashReports(), installed);

    Registry::CrashReports.Install(installed);
    Registry::Reset();
    EXPECT_NE(Registry::CrashReports(), installed);
    EXPECT_EQ(Registry::CrashReports.Installed(), nullptr);
}

TEST_F(RegistryTest, AConsoleCaptureSeesTheLinesAndPutsThePreviousWriterBack) {
    std::vector<std::string> outer;
    auto writer = std::make_shared<ConsoleWriter>(
        [&](ConsoleLevel, const std::string& text) { outer.push_back(text); });
    Registry::Console.Install(writer);
    {
        ConsoleCapture capture;
        Registry::Console()->Info("a");
        Registry::Console()->Error("b");
        EXPECT_EQ(capture.Lines(),
                  (std::vector<ConsoleLine>{{ConsoleLevel::Info, "a"}, {ConsoleLevel::Error, "b"}}));
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error), std::vector<std::string>{"b"});
        capture.Clear();
        EXPECT_TRUE(capture.Lines().empty());
    }
    Registry::Console()->Info("c");
    EXPECT_EQ(outer, std::vector<std::string>{"c"});
}

}  // namespace
}  // namespace kits
