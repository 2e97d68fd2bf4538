// The trelvik runner itself, run as a separate process in a folder of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs the runner in the folder (so no development backend data of this
// machine is found), at most two minutes of wall time.
RunResult RunRunner(const fs::path& folder, const std::string& arguments) {
    const fs::path out = folder / "out.txt";
    const std::string command = "cd '" + folder.string() + "' && timeout 120 '" + RunnerPath().string() +
                                "' --data-dir data " + arguments + " > out.txt 2> err.txt";
    RunResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    result.out = text.str();
    return result;
}

// The name of the last screen block printed.
std::string LastScreen(const std::string& out) {
    const auto at = out.rfind("screen: ");
    if (at == std::string::npos) return "";
    const auto end = out.find('\n', at);
    return out.substr(at + 8, end - at - 8);
}

TEST(RunnerProgram, TheDefaultRunBootsAgainstItsOwnBackendToTheHomeScreen) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(LastScreen(result.out), "HomeState") << result.out;
    EXPECT_TRUE(fs::exists(folder.Path() / "data" / "devbackend" / "backend_public_key.pem"))
        << "the in-process backend keeps its data inside the app's data folder";
}

TEST(RunnerProgram, TheBannedScenarioEndsOnTheBanScreen) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--scenario banned");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(LastScreen(result.out), "GenericScreenState") << result.out;
    EXPECT_NE(result.out.find("Text \"Account suspended\"", result.out.rfind("screen: ")), std::string::npos)
        << result.out;
}

TEST(RunnerProgram, ABackendWhereNothingListensEndsOnTheNoConnectionScreen) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--backend http://127.0.0.1:1");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(LastScreen(result.out), "GenericScreenState") << result.out;
    EXPECT_NE(result.out.find("Text \"No internet connection\"", result.out.rfind("screen: ")), std::string::npos)
        << result.out;
}

TEST(RunnerProgram, AnUnknownScenarioIsRefused) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--scenario nonsense");
    EXPECT_NE(result.status, 0);
}

}  // namespace
}  // namespace trelvik::testing
