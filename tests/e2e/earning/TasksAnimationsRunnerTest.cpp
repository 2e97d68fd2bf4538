// The tasks' reward animation as a developer sees it: trelvik-devbackend
// started as its own program on a free port, the runner interactive against
// it; both open tasks finished at the backend while the task screen shows.
// And the "tasks" link at start-up.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/e2e/support/DevBackendProgram.h"
#include "tests/e2e/support/RewardEvents.h"
#include "tests/support/ScreenTextReading.h"
#include "tests/support/TutorialSeeding.h"

namespace trelvik::testing {
namespace {

// The commands of a walk-through file, without its comments.
std::string Commands(const std::string& name) {
    std::ifstream in(WalkthroughPath(name));
    std::string line;
    std::string commands;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') commands += line + "\n";
    return commands;
}

struct Burst {
    std::string from;
    std::string to;
};

// Every coin burst a screen shows: where it starts and where it is pulled to.
std::vector<Burst> Bursts(const std::string& screen) {
    std::vector<Burst> bursts;
    static const std::regex particles(R"re(Particles "coin" ×\d+ from (-?\d+,-?\d+)(?: to (-?\d+,-?\d+))?)re");
    for (std::sregex_iterator it(screen.begin(), screen.end(), particles), end; it != end; ++it)
        bursts.push_back({(*it)[1].str(), (*it)[2].matched ? (*it)[2].str() : ""});
    return bursts;
}

// Whether the block is the named screen (interactive blocks start after the prompts).
bool IsScreen(const std::string& block, const std::string& name) {
    const std::string head = block.substr(0, block.find('\n'));
    return head.find("screen: " + name) != std::string::npos;
}

class TasksAnimationsRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(DevBackendProgramPath())) GTEST_SKIP() << "trelvik-devbackend is not built";
        port = FreePort();
        backend = std::make_unique<DevBackendProgram>(std::vector<std::string>{
            "--port", std::to_string(port), "--data-dir", (folder.Path() / "trelvik-devbackend-data").string()});
        ASSERT_TRUE(backend->Started());
        ASSERT_TRUE(backend->FirstLine(30)) << backend->ErrorText();
    }
    void TearDown() override {
        if (backend) backend->Stop(SIGTERM, 10);
    }

    // `curl -X POST http://127.0.0.1:PORT/PATH -d BODY`; its answer.
    nlohmann::json Post(const std::string& path, const nlohmann::json& body) const {
        httplib::Client control("127.0.0.1", port);
        const auto answer = control.Post(path, body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200) << path;
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    }
    // The one user the backend knows, from `GET /__dev/state`.
    std::string User() const {
        httplib::Client control("127.0.0.1", port);
        const auto answer = control.Get("/__dev/state");
        if (!answer) return {};
        const auto state = nlohmann::json::parse(answer->body, nullptr, false);
        if (!state.contains("users") || state["users"].size() != 1) return {};
        return state["users"][0].value("id", "");
    }

    std::string Output() const { return ReadFile(folder.Path() / "out.txt"); }

    TemporaryFolder folder;
    int port = 0;
    std::unique_ptr<DevBackendProgram> backend;
};

TEST_F(TasksAnimationsRunnerTest, BothFinishedRowsFillAndFlyFromTheRowsThenTheBonusFromTheSummaryBar) {
    MarkTutorialShownInDataFolder(folder.Path() / "data");
    const std::string command = "cd '" + folder.Path().string() + "' && timeout 120 '" + RunnerPath().string() +
                                "' --data-dir data --backend http://127.0.0.1:" + std::to_string(port) +
                                " --events --interactive > out.txt 2> err.txt";
    FILE* runner = ::popen(command.c_str(), "w");
    ASSERT_NE(runner, nullptr);
    auto send = [runner](const std::string& lines) {
        std::fputs(lines.c_str(), runner);
        std::fflush(runner);
    };
    auto waitFor = [this](const std::string& what, int times) {
        return WaitFor(folder.Path() / "out.txt", what, times);
    };
    int balance = -1;
    if (waitFor("screen: GenericPopupState", 1)) {  // the first-game nudge over home
        send(Commands("tasks-animations-open.txt"));
        if (waitFor("screen: TasksState", 1)) {
            const std::string user = User();
            Post("/__dev/milestone", {{"user", user}, {"milestone", "level_complete"}, {"count", 5}});
            balance = Post("/__dev/milestone", {{"user", user}, {"milestone", "ad_special_offer_watched"}, {"count", 3}})
                          .value("balance", -1);
            send(Commands("tasks-animations-play.txt"));
            waitFor("screen: ", 44);
        }
    }
    send("quit\n");
    const int status = ::pclose(runner);
    const std::string text = Output();
    ASSERT_EQ(status, 0) << ReadFile(folder.Path() / "err.txt");
    ASSERT_GT(balance, 0) << text;

    // The rows' coins first, one task after the other, then the bonus.
    const auto played = Played(text);
    ASSERT_EQ(played.size(), 3u) << text;
    EXPECT_EQ(played.back(), "Task 1000 task_group_bonus");
    EXPECT_NE(std::find(played.begin(), played.end(), "Task 500 dev-task-play-1"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "Task 300 dev-task-ad-1"), played.end());

    const auto screens = SplitScreens(text);
    bool fiveDone = false;
    bool threeDone = false;
    std::vector<std::string> sources;  // each burst's start, in order of first sight
    for (const auto& screen : screens) {
        if (!IsScreen(screen, "TasksState")) continue;
        fiveDone = fiveDone || screen.find("\"5/5\"") != std::string::npos;
        threeDone = threeDone || screen.find("\"3/3\"") != std::string::npos;
        for (const auto& burst : Bursts(screen)) {
            EXPECT_FALSE(burst.to.empty()) << "coins are pulled to the counter\n" << screen;
            if (std::find(sources.begin(), sources.end(), burst.from) == sources.end()) sources.push_back(burst.from);
        }
    }
    EXPECT_TRUE(fiveDone) << text;
    EXPECT_TRUE(threeDone) << text;
    // Two rows and the summary bar: three places coins leave from.
    EXPECT_GE(sources.size(), 3u) << text;
    // Back home, the counter shows the backend's balance.
    EXPECT_TRUE(IsScreen(screens.back(), "HomeState")) << screens.back();
    EXPECT_EQ(CounterOnScreen(screens.back()), balance) << screens.back();
}

TEST(TasksLinkRunner, TheTasksLinkWithAProviderEndsOnTheTaskScreenAndWithoutOneStaysHome) {
    struct Case {
        const char* link;
        const char* screen;
    };
    for (const Case& c : {Case{"trelvik://tasks?provider_id=1", "TasksState"}, Case{"trelvik://tasks", "HomeState"}}) {
        SCOPED_TRACE(c.link);
        TemporaryFolder folder;
        const auto result = RunRunner(folder.Path(), std::string("--deep-link \"") + c.link + "\" --script " +
                                                         Walkthrough("tasks-link.txt"));
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        EXPECT_EQ(LastScreenNameUnderNudge(result.out), c.screen) << result.out;
    }
}

}  // namespace
}  // namespace trelvik::testing
