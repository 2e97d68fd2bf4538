// The trelvik runner against a development backend of its own: a task
// finished on the backend flies its coins as `Task` when the app next looks,
// the group bonus once every unlocked task is done, and never twice.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tests/support/TutorialSeeding.h"
#include "tests/e2e/support/OwnBackendRunnerTest.h"
#include "tests/e2e/support/RewardEvents.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

bool AnyScreenHas(const std::string& out, const std::string& what) {
    for (const auto& screen : SplitScreens(out))
        if (screen.find(what) != std::string::npos) return true;
    return false;
}

// The task screen against a development backend of its own, with the
// runner interactive where a case needs it.
class TasksRunnerTest : public OwnBackendRunnerTest {
protected:
    void CountMilestone(const std::string& milestone, int count) {
        ASSERT_EQ(backend->UserIds().size(), 1u);
        Control("/__dev/milestone", {{"user", User()}, {"milestone", milestone}, {"count", count}});
    }

    std::string Script() const { return "--events --script " + Walkthrough("tasks-reward.txt"); }

    // The runner in interactive mode over `data`, its tutorial shown; its
    // output goes to out.txt and err.txt.
    FILE* StartInteractive() {
        MarkTutorialShownInDataFolder(folder.Path() / "data");
        const std::string command = "cd '" + folder.Path().string() + "' && timeout 120 '" + RunnerPath().string() +
                                    "' --data-dir data --backend " + backend->BaseUrl() +
                                    " --events --interactive > out.txt 2> err.txt";
        return ::popen(command.c_str(), "w");
    }
    static void Send(FILE* runner, const std::string& lines) {
        std::fputs(lines.c_str(), runner);
        std::fflush(runner);
    }
    // Until the output holds the text `times` times (at most a minute).
    bool WaitFor(const std::string& what, int times = 1) const {
        return trelvik::testing::WaitFor(folder.Path() / "out.txt", what, times);
    }
    std::string Output() const { return ReadFile(folder.Path() / "out.txt"); }
};

TEST_F(TasksRunnerTest, AFinishedTaskFliesOnceAsTaskThenTheLastOneAndTheBonus) {
    const auto first = Run("");
    ASSERT_EQ(first.status, 0) << first.err;

    CountMilestone("level_complete", 5);
    const auto game = Run(Script());
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_EQ(Played(game.out), std::vector<std::string>{"Task 500 dev-task-play-1"}) << game.out;
    EXPECT_TRUE(AnyScreenHas(game.out, "Particles \"coin\"")) << game.out;
    EXPECT_NE(SplitScreens(game.out).back().find("Text \"500 (coin)\""), std::string::npos) << game.out;

    CountMilestone("ad_special_offer_watched", 3);
    const auto ad = Run(Script());
    ASSERT_EQ(ad.status, 0) << ad.err;
    // Home has no summary bar: the bonus counts up into the counter without flying.
    EXPECT_EQ(Played(ad.out), std::vector<std::string>{"Task 300 dev-task-ad-1"}) << ad.out;
    EXPECT_EQ(CounterOnScreen(SplitScreens(ad.out).back()), 1800) << ad.out;

    const auto again = Run(Script());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(Played(again.out).empty()) << again.out;
    EXPECT_EQ(CounterOnScreen(SplitScreens(again.out).back()), 1800) << again.out;
}

TEST_F(TasksRunnerTest, ATaskFinishedWhileTheAppRunsFliesWithTheRefreshOnFocus) {
    FILE* runner = StartInteractive();
    ASSERT_NE(runner, nullptr);
    auto send = [runner](const std::string& lines) { Send(runner, lines); };
    auto waitFor = [this](const std::string& what, int times) { return WaitFor(what, times); };
    if (waitFor("screen: GenericPopupState", 1)) {  // the first-game nudge over home
        send("tap \"OK\"\nwait 10\nscreen\n");  // the nudge closes; the start-up's refreshes end
        if (waitFor("screen: HomeState", 2)) {
            CountMilestone("level_complete", 5);
            send("focus-lost\nfocus-gained\nwait 3\nscreen\n");
            // The coins land; then the popup that says the first coins are in shows.
            waitFor("Text \"500 (coin)\"", 1);
        }
    }
    send("quit\n");
    const int status = ::pclose(runner);
    const std::string text = Output();
    ASSERT_EQ(status, 0) << ReadFile(folder.Path() / "err.txt");
    EXPECT_EQ(Played(text), std::vector<std::string>{"Task 500 dev-task-play-1"}) << text;
    EXPECT_EQ(CounterOnScreen(SplitScreens(text).back()), 500) << text;
}

// The screen block of the first task screen the output shows.
std::string TaskScreen(const std::string& out) {
    for (const auto& screen : SplitScreens(out))
        if (screen.rfind("screen: TasksState", 0) == 0) return screen;
    return {};
}

TEST_F(TasksRunnerTest, TheTaskScreenShowsTheGroupAndItsPlayButtonGoesThroughThePrePromptToTheGame) {
    const auto result = RunRunner(folder.Path(), "--backend " + backend->BaseUrl() + " --events --script " +
                                                     Walkthrough("tasks.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const std::string screen = TaskScreen(result.out);
    ASSERT_FALSE(screen.empty()) << result.out;
    for (const char* text : {"\"Watch 3 videos\"", "\"0/3\"", "\"300 (coin)\"", "\"Watch\"", "\"Complete 5 levels\"",
                             "\"0/5\"", "\"500 (coin)\"", "\"Play\"", "\"700 (coin)\"", "\"Unlocks in 0", "\"Coming next\""})
        EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
    EXPECT_LT(screen.find("\"Coming next\""), screen.find("\"Unlocks in 0")) << "the locked task under its heading";

    const auto prePrompt = result.out.find("screen: NotificationPrePromptState");
    const auto launch = result.out.find("event: task_game_launch {");
    const auto popup = result.out.find("screen: InstallGameState", launch);
    const auto open = result.out.find("open: https://play.google.com/store/apps/details?id=com.halvoric.tilequest", popup);
    ASSERT_NE(prePrompt, std::string::npos) << result.out;
    ASSERT_NE(launch, std::string::npos) << result.out;
    EXPECT_LT(prePrompt, launch) << "the pre-prompt comes first";
    EXPECT_NE(result.out.find("\"task_guid\": \"dev-task-play-1\"", launch), std::string::npos) << result.out;
    EXPECT_NE(popup, std::string::npos) << result.out;
    EXPECT_NE(open, std::string::npos) << result.out;
}

TEST_F(TasksRunnerTest, ProgressMadeWhileTheTaskScreenIsOpenShowsOnceTheViewedCopyIsStored) {
    FILE* runner = StartInteractive();
    ASSERT_NE(runner, nullptr);
    bool moved = false;
    if (WaitFor("screen: GenericPopupState")) {  // the first-game nudge over home
        Send(runner, "tap \"OK\"\nwait 10\ntap TasksButton\nwait 1\nscreen\n");  // the start-up's refreshes end first
        if (WaitFor("screen: TasksState")) {
            CountMilestone("level_complete", 2);
            Send(runner, "focus-lost\nfocus-gained\nwait 1\nscreen\n");
            moved = WaitFor("\"2/5\"");
        }
    }
    Send(runner, "quit\n");
    const int status = ::pclose(runner);
    const std::string text = Output();
    ASSERT_EQ(status, 0) << ReadFile(folder.Path() / "err.txt");
    EXPECT_TRUE(moved) << text;
    const auto screens = SplitScreens(text);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back().rfind("screen: TasksState", 0), 0u) << screens.back();
    EXPECT_NE(screens.back().find("\"2/5\""), std::string::npos) << screens.back();
}

}  // namespace
}  // namespace trelvik::testing
