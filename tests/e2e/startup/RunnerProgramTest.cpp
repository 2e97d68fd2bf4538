// The trelvik runner itself, run as a separate process in a folder of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

// The stored session time of the data folder's preference store, or -1.
double StoredGameplaySeconds(const fs::path& dataDir) {
    // Parsing without exceptions turns text that is not JSON into a discarded value, which the
    // next line maps to -1.
    auto store = nlohmann::json::parse(ReadFile(dataDir / "preferences.json"), nullptr, false);
    if (store.is_discarded()) return -1;
    // Indexing a non-const object adds a null for a key it lacks, so a store without a saved time
    // yields null here and -1 below.
    auto entry = store["entries"]["storedTotalGameplayTime"];
    // The number is stored as text. Text that does not start with a number makes std::stod throw,
    // which fails the calling test instead of giving -1.
    return entry.is_object() && entry["v"].is_string() ? std::stod(entry["v"].get<std::string>()) : -1;
}

// The JSON that `dev state` printed after the screens.
nlohmann::json PrintedState(const std::string& out) {
    const auto at = out.find("\n{");
    if (at == std::string::npos) return nullptr;
    // The closing brace in the first column ends the object. This relies on the braces of nested
    // values being indented.
    const auto end = out.find("\n}", at);
    // The length counts the newline and the brace. With at = 10 and end = 50 the call is
    // substr(11, 41), which covers 11 to 51, and 51 is the closing brace. Without an end the rest
    // of the output is parsed, and text that is not JSON gives a discarded value.
    return nlohmann::json::parse(out.substr(at + 1, end == std::string::npos ? std::string::npos : end - at + 1),
                                 nullptr, false);
}

TEST(RunnerProgram, TheDefaultRunBootsAgainstItsOwnBackendToTheHomeScreen) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState") << result.out;
    EXPECT_TRUE(fs::exists(folder.Path() / "data" / "devbackend" / "backend_public_key.pem"))
        << "the in-process backend keeps its data inside the app's data folder";
}

TEST(RunnerProgram, TheBannedScenarioEndsOnTheBanScreen) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--scenario banned");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(LastScreenName(result.out), "GenericScreenState") << result.out;
    // The search starts at the last "screen: " header, so the words must be on the final screen.
    // Without a header rfind gives npos, and a search from there finds nothing and fails.
    EXPECT_NE(result.out.find("Text \"Account suspended\"", result.out.rfind("screen: ")), std::string::npos)
        << result.out;
}

TEST(RunnerProgram, ABackendWhereNothingListensEndsOnTheNoConnectionScreen) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--backend http://127.0.0.1:1");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(LastScreenName(result.out), "GenericScreenState") << result.out;
    EXPECT_NE(result.out.find("Text \"No internet connection\"", result.out.rfind("screen: ")), std::string::npos)
        << result.out;
}

TEST(RunnerProgram, AnUnknownScenarioIsRefused) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--scenario nonsense");
    EXPECT_NE(result.status, 0);
}

TEST(RunnerProgram, RunForReachesTheHomeScreenWhenTheStartUpTakesLess) {
    for (const char* seconds : {"5", "60"}) {
        TemporaryFolder folder;
        const auto result = RunRunner(folder.Path(), std::string("--events --run-for ") + seconds);
        EXPECT_EQ(result.status, 0) << seconds << "\n" << result.err;
        EXPECT_NE(result.out.find("\"online_home_screen_displayed\""), std::string::npos) << seconds << "\n" << result.out;
        EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState") << seconds;
    }
}

TEST(RunnerProgram, StandardOutputCarriesTheScreensAndTheConsoleGoesToItsFile) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "");
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests for a prefix. Three kinds of line pass: a screen header, an
        // order header and anything indented by two spaces. Even an empty line fails.
        const bool screenLine = line.rfind("screen: ", 0) == 0 || line.rfind("[order ", 0) == 0 || line.rfind("  ", 0) == 0;
        EXPECT_TRUE(screenLine) << "not a line of a screen block: " << line;
    }
    EXPECT_NE(ReadFile(folder.Path() / "data" / "console.log").find("[SetChannelLogLevel]"), std::string::npos);
    EXPECT_EQ(result.err.find("[SetChannelLogLevel]"), std::string::npos);

    const auto withConsole = RunRunner(folder.Path(), "--console");
    EXPECT_NE(withConsole.err.find("[SetChannelLogLevel]"), std::string::npos);
    EXPECT_EQ(withConsole.out.find("[SetChannelLogLevel]"), std::string::npos);
}

TEST(RunnerProgram, CoinsCreditedWithDevArriveWithTheFocusRefreshAndARelaunchIsTheSameUser) {
    TemporaryFolder folder;
    const auto credited = RunRunner(folder.Path(), "--script " + Walkthrough("dev-credit.txt"));
    ASSERT_EQ(credited.status, 0) << credited.err;
    EXPECT_EQ(CounterOnScreen(SplitScreens(credited.out).back()), 250) << credited.out;

    // The same data folder again: the stored user on the same backend.
    const auto relaunch = RunRunner(folder.Path(), "--script " + Walkthrough("backend-state.txt"));
    ASSERT_EQ(relaunch.status, 0) << relaunch.err;
    EXPECT_EQ(CounterOnScreen(SplitScreens(relaunch.out).back()), 250) << relaunch.out;
    const auto state = PrintedState(relaunch.out);
    ASSERT_TRUE(state.is_object()) << relaunch.out;
    // One user after two runs shows that the relaunch signed in the stored user; a second sign-up
    // would make it two.
    ASSERT_EQ(state["users"].size(), 1u) << state.dump(2);
    EXPECT_EQ(state["users"][0]["balance"], 250);

    // A fresh data folder is a fresh backend.
    TemporaryFolder other;
    const auto fresh = RunRunner(other.Path(), "--script " + Walkthrough("backend-state.txt"));
    EXPECT_EQ(CounterOnScreen(SplitScreens(fresh.out).back()), 0) << fresh.out;
}

TEST(RunnerProgram, TheBackendsClockFollowsTheAppsWait) {
    TemporaryFolder folder;
    // An hour of frames takes a while under the sanitizers.
    const auto result =
        RunRunnerAtMost(folder.Path(), "--scenario vpn-ban --script " + Walkthrough("vpn-ban-ends.txt"), 280);
    ASSERT_EQ(result.status, 0) << result.err;
    // The home screen again: after an hour's play the coin-reward popup stands over it.
    const std::string last = SplitScreens(result.out).back();
    EXPECT_EQ(last.find("Turn off your VPN"), std::string::npos) << result.out;
    EXPECT_NE(last.find("[HomeButton]"), std::string::npos) << result.out;

    // The same steps with a minute's wait: the ban is still on.
    TemporaryFolder early;
    std::string script = ReadFile(WalkthroughPath("vpn-ban-ends.txt"));
    // The count 9 is the length of "wait 3601". If the walkthrough loses that step, find gives
    // npos and replace throws, so the test cannot quietly run the long script. A change to the
    // wait there must be made here too.
    script.replace(script.find("wait 3601"), 9, "wait 60");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the runner starts.
    std::ofstream(early.Path() / "minute.txt") << script;
    const auto minute = RunRunner(early.Path(), "--scenario vpn-ban --script minute.txt");
    ASSERT_EQ(minute.status, 0) << minute.err;
    // The ban screen is the last one, but for the first-game nudge that may follow it.
    auto screens = SplitScreens(minute.out);
    while (!screens.empty() && screens.back().find("Image icon_install_game\n") != std::string::npos) screens.pop_back();
    ASSERT_FALSE(screens.empty()) << minute.out;
    EXPECT_NE(screens.back().find("Turn off your VPN"), std::string::npos) << minute.out;
}

TEST(RunnerProgram, EveryEndOfARunSavesTheSessionsTime) {
    TemporaryFolder folder;
    for (int run = 0; run < 2; ++run) ASSERT_EQ(RunRunner(folder.Path(), "--run-for 10").status, 0);
    // 10 + 10 seconds must add up to 20; a second run that overwrote the stored time, or did not
    // save its own, would leave 10.
    EXPECT_NEAR(StoredGameplaySeconds(folder.Path() / "data"), 20.0, 0.5);

    // A run that ends at the home screen and one whose script fails count too.
    const double before = StoredGameplaySeconds(folder.Path() / "data");
    std::ofstream(folder.Path() / "fails.txt") << "wait 3\ntap \"No such button\"\n";
    EXPECT_EQ(RunRunner(folder.Path(), "--script fails.txt").status, 1);
    // With 20 stored before, the result must exceed 23: the script's 3 seconds plus the start-up
    // ahead of it.
    EXPECT_GT(StoredGameplaySeconds(folder.Path() / "data"), before + 3.0);
}

TEST(RunnerProgram, TheDeviceLanguageIsTheFirstRunsLanguage) {
    struct Case {
        const char* code;
        const char* text;
    };
    // "sv" is also a country code in another language's row: Swedish is not
    // a language of the app, and it must not match that row.
    for (const Case& c : {Case{"de", "Nächste Auszahlung"}, Case{"fr", "Prochain"}, Case{"sv", "Next cashout"}}) {
        TemporaryFolder folder;
        const auto result = RunRunner(folder.Path(), std::string("--device-language ") + c.code);
        EXPECT_EQ(result.status, 0) << c.code << "\n" << result.err;
        // The text must be on the last screen. For "sv" the expected text is the English one, the
        // fallback for a language the app lacks.
        EXPECT_NE(SplitScreens(result.out).back().find(c.text), std::string::npos) << c.code << "\n" << result.out;
    }
    TemporaryFolder folder;
    EXPECT_NE(RunRunner(folder.Path(), "--device-language 'de; rm'").status, 0);
}

TEST(RunnerProgram, DevRefusesWhatItCannotDo) {
    // A backend that is not a development backend: every path is unknown.
    httplib::Server plain;
    plain.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    plain.Post(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Binding comes before the thread starts: the system picks a free port, and its number is
    // known here for the command line below.
    const int port = plain.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop is called, so it needs a thread. The lambda holds a
    // reference to the server, which must therefore outlive the thread.
    std::thread serving([&plain] { plain.listen_after_bind(); });
    TemporaryFolder folder;
    const auto other = RunRunner(folder.Path(), "--backend http://127.0.0.1:" + std::to_string(port) + " --script " +
                                                    Walkthrough("backend-state.txt"));
    // stop makes the listening call return, which lets join finish. Destroying a std::thread that
    // was not joined ends the whole process, so this comes before the checks.
    plain.stop();
    serving.join();
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("is not a development backend"), std::string::npos) << other.err;

    for (const char* line : {"dev credit lots", "dev fail-next /v1/user/balance 42", "dev clock -5", "dev clock nan",
                             "dev settle 1", "dev teleport"}) {
        std::ofstream(folder.Path() / "bad.txt") << line << "\n";
        const auto result = RunRunner(folder.Path(), "--script bad.txt");
        EXPECT_EQ(result.status, 1) << line;
        EXPECT_NE(result.err.find("line 1: dev: "), std::string::npos) << line << "\n" << result.err;
    }
}

TEST(RunnerProgram, DevStateRefusesAStateNestedTooDeeplyToPrint) {
    // A backend whose state is nested far past what a printer walks safely.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    httplib::Server hostile;
    hostile.Get("/__dev/state", [&deep](const httplib::Request&, httplib::Response& res) {
        res.set_content(deep, "application/json");
    });
    const int port = hostile.bind_to_any_port("127.0.0.1");
    std::thread serving([&hostile] { hostile.listen_after_bind(); });
    TemporaryFolder folder;
    std::ofstream(folder.Path() / "state.txt") << "dev state\n";
    const auto result =
        RunRunner(folder.Path(), "--backend http://127.0.0.1:" + std::to_string(port) + " --script state.txt");
    hostile.stop();
    serving.join();
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("nested deeper than 256 levels"), std::string::npos) << result.err;
}

TEST(RunnerProgram, AFreshDataFolderIsTheOwnersAlone) {
    TemporaryFolder folder;
    ASSERT_EQ(RunRunner(folder.Path(), "").status, 0);
    // Masking with perms::all leaves the nine read, write and execute bits, so a set-group-ID bit
    // inherited from the parent cannot upset the comparison. The result must be 0700.
    for (const fs::path& dir : {folder.Path() / "data", folder.Path() / "data" / "devbackend"})
        EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all) << dir;
}

TEST(RunnerProgram, ASignalEndsTheRunAsTheAppWouldBeClosed) {
    TemporaryFolder folder;
    // sh writes its process id and then execs the runner, which keeps that id, so kill reaches the
    // runner and not a shell. Opening the pipe for reading blocks until a writer appears, and
    // descriptor 3 is that writer; it stays open so that the runner does not see the end of its
    // input. The loop looks for the prompt up to 1200 times, 0.1 seconds apart, so for about two
    // minutes.
    const fs::path dir = folder.Path();
    // The runner waits at its prompt for the terminal (a pipe held open);
    // SIGTERM once it is there.
    const std::string command = "cd '" + dir.string() + "' && mkfifo in && { (sh -c 'echo $$ > pid; exec \"" +
                                RunnerPath().string() +
                                "\" --data-dir data --interactive < in > out.txt 2> err.txt'; echo $? > status.txt) & } "
                                "&& exec 3> in && for i in $(seq 1200); do "
                                "grep -q '> ' out.txt 2>/dev/null && break; sleep 0.1; done; kill -TERM $(cat pid); wait";
    // A bare wait returns 0 whatever the job's status was, so this says nothing of how the runner
    // ended; that is read from status.txt.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // A shell reports a process ended by a signal as 128 plus the signal's number: SIGTERM is 15,
    // hence 143.
    EXPECT_EQ(ReadFile(dir / "status.txt"), "143\n") << ReadFile(dir / "err.txt");
    EXPECT_GT(StoredGameplaySeconds(dir / "data"), 0.0);
}

TEST(RunnerProgram, RefusesInputItCannotUseWithAClearError) {
    TemporaryFolder folder;
    struct Case {
        std::string arguments;
        int status;  // 0: any failing status
        std::string error;
    };
    // /dev/zero has no end, so reading it whole would not finish: the kind of file must be checked
    // before its contents. A directory is refused with the same message.
    const std::vector<Case> options = {
        {"--run-for inf", 0, "from 0 to 86400"},
        {"--run-for nan", 0, "from 0 to 86400"},
        {"--run-for -1", 0, "from 0 to 86400"},
        {"--script /dev/zero", 1, "/dev/zero is not a regular file"},
        {"--script '" + folder.Path().string() + "'", 1, "is not a regular file"},
        {"--remote-config /dev/zero", 1, "/dev/zero is not a regular file"},
        {"--backend http://example.com", 1, "plain http only to this machine"},
    };
    for (const auto& c : options) {
        const auto result = RunRunner(folder.Path(), c.arguments);
        if (c.status == 0)
            EXPECT_NE(result.status, 0) << c.arguments;
        else
            EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_NE((result.err + result.out).find(c.error), std::string::npos) << c.arguments << "\n" << result.err;
    }
    // nan compares false with every bound and 1e308 is finite, so neither a plain range test nor a
    // test for infinity alone stops them all.
    for (const char* line : {"wait nan", "wait inf", "wait 1e308", "wait -1", "frames 1e11", "frames nan", "frames 2.5"}) {
        std::ofstream(folder.Path() / "bad.txt") << line << "\n";
        const auto result = RunRunner(folder.Path(), "--script bad.txt");
        EXPECT_EQ(result.status, 1) << line;
        EXPECT_NE(result.err.find("line 1: "), std::string::npos) << line << "\n" << result.err;
    }
}

TEST(RunnerProgram, AStartUpThatHasNotFinishedByTheRunsEndIsAFailure) {
    TemporaryFolder folder;
    // A twentieth of a second is too short for the start-up, so the loading screen is the last one
    // printed and the status is 1.
    const auto cut = RunRunner(folder.Path(), "--run-for 0.05");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(LastScreenName(cut.out), "LoadingState");
    EXPECT_NE(cut.err.find("did not reach the home screen"), std::string::npos) << cut.err;

    // A backend slower than the app's time-outs: the time-outs fire (the
    // app's time follows the wall while it waits) and the server-error
    // screen is where the run ends.
    TemporaryFolder slow;
    const auto result = RunRunner(slow.Path(), "--scenario slow");
    // Unlike the cut run, this one reached a settled screen, so the status is 0 although the home
    // screen never came.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(LastScreenName(result.out), "GenericScreenState") << result.out;
    EXPECT_NE(SplitScreens(result.out).back().find("Try again"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace trelvik::testing
