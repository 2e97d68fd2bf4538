// The trelvik runner as a person uses it: coins credited on the development
// backend arrive when the app regains focus, and the screen text shows them
// fly in while the counter counts up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tests/support/TutorialSeeding.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

// One run of the runner on its own development backend: start-up to the
// home screen, a credit on the backend, then focus lost and gained, and the
// screen printed every quarter of a second.
struct CreditRun {
    std::string text;          // what the runner printed
    std::string afterCredit;   // from the first screen after the credit on
    int before = 0;            // the balance before the credit
    int after = 0;             // the backend's balance after it
    int status = -1;
    std::string errors;
};

CreditRun RunCredit(int coins, int screens, const std::string& extraOptions = {}) {
    CreditRun run;
    TemporaryFolder folder;
    devbackend::DevBackendOptions options;
    options.dataDir = folder.Path() / "trelvik-devbackend-data";  // where the runner finds its key
    devbackend::DevBackend backend(options);
    backend.Start();

    const fs::path out = folder.Path() / "out.txt";
    MarkTutorialShownInDataFolder(folder.Path() / "data");
    const std::string command = "cd '" + folder.Path().string() + "' && timeout 120 '" + RunnerPath().string() +
                                "' --data-dir data --backend " + backend.BaseUrl() + " " + extraOptions +
                                " --interactive > out.txt 2> err.txt";
    FILE* runner = ::popen(command.c_str(), "w");
    if (!runner) return run;
    auto send = [runner](const std::string& lines) {
        std::fputs(lines.c_str(), runner);
        std::fflush(runner);
    };

    if (WaitFor(out, "screen: GenericPopupState", 1)) {  // the first-game nudge over home
        // Let the start-up's refreshes end, then look.
        send("tap \"OK\"\nwait 30\nscreen\n");  // the first-game nudge closes first
        if (WaitFor(out, "screen: HomeState", 2) && backend.UserIds().size() == 1) {
            const std::string user = backend.UserIds()[0];
            run.before = backend.User(user)->balance;
            backend.CreditCoins(user, coins);
            run.after = backend.User(user)->balance;
            std::string actions = "focus-lost\nfocus-gained\n";
            for (int i = 0; i < screens; ++i) actions += "wait 0.25\nscreen\n";
            send(actions);
        }
    }
    send("quit\n");
    run.status = ::pclose(runner);
    run.errors = ReadFile(folder.Path() / "err.txt");
    run.text = ReadFile(out);
    const auto first = run.text.find("screen: HomeState");
    const auto second = first == std::string::npos ? first : run.text.find("screen: HomeState", first + 1);
    if (second != std::string::npos) run.afterCredit = run.text.substr(second);
    backend.Stop();
    return run;
}

TEST(RunnerCoins, CoinsCreditedOnTheBackendFlyInOnTheScreenAfterFocusGained) {
    const CreditRun run = RunCredit(250, 16);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.after, run.before + 250);

    std::vector<int> shown;
    bool countedWhileFlying = false;
    for (const auto& screen : SplitScreens(run.afterCredit)) {
        const int value = CounterOnScreen(screen);
        if (value < 0) continue;
        shown.push_back(value);
        if (screen.find("Particles \"coin\"") != std::string::npos && value > run.before && value < run.after)
            countedWhileFlying = true;
    }
    ASSERT_GE(shown.size(), 10u) << run.text;
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "it only counts up";
    EXPECT_EQ(shown.front(), run.before);
    EXPECT_EQ(shown.back(), run.after) << run.text;
    EXPECT_TRUE(countedWhileFlying) << run.text;
}

TEST(RunnerCoins, ACreditThatCrossesTheGoalFliesTheCoinsAndThenTheGoalBonus) {
    const devbackend::DevBackendOptions defaults;
    const int goal = defaults.economy.coinGoal;
    const int bonus = defaults.economy.coinGoalBonus;
    // Enough to pass the goal from any starting balance below it.
    const CreditRun run = RunCredit(goal, 48, "--events");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_LT(run.before, goal);
    ASSERT_EQ(run.after, run.before + goal + bonus) << "the backend paid the bonus";

    std::vector<int> shown;
    for (const auto& screen : SplitScreens(run.afterCredit))
        if (const int value = CounterOnScreen(screen); value >= 0) shown.push_back(value);
    ASSERT_GE(shown.size(), 20u) << run.text;
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "it only counts up";
    EXPECT_EQ(shown.front(), run.before);
    EXPECT_EQ(shown.back(), run.after) << run.text;
    // The credit flies first and stops short of the bonus; the bonus follows from the goal bar.
    EXPECT_NE(std::find(shown.begin(), shown.end(), run.after - bonus), shown.end()) << run.text;
    bool bonusFlew = false;
    for (const auto& screen : SplitScreens(run.afterCredit)) {
        const int value = CounterOnScreen(screen);
        if (value > run.after - bonus && value < run.after && screen.find("Particles \"coin\"") != std::string::npos)
            bonusFlew = true;
    }
    EXPECT_TRUE(bonusFlew) << "the bonus counts up while its coins fly: " << run.text;
    // Each reward the queue played, as analytics saw it: the credit, then the bonus.
    std::vector<std::string> played;
    static const std::regex processed(R"re(pending_reward_processed.*"source": ?"(\w+)".*"amount": ?(\d+))re");
    for (std::sregex_iterator it(run.afterCredit.begin(), run.afterCredit.end(), processed), end; it != end; ++it)
        played.push_back((*it)[1].str() + " " + (*it)[2].str());
    EXPECT_EQ(played, (std::vector<std::string>{"Backend " + std::to_string(run.after - bonus - run.before),
                                                "Goal " + std::to_string(bonus)}))
        << run.text;
    EXPECT_NE(SplitScreens(run.afterCredit).back().find("100%"), std::string::npos) << run.text;
}

}  // namespace
}  // namespace trelvik::testing
