// The balance walk-throughs of the trelvik runner against its own development
// backend: the no-connection screen that a later refresh closes, the expired
// countdown's four refreshes, and the coins-collected popup.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

// Runs a walk-through in the folder (a development backend of its own, a
// fresh user), at most two minutes of wall time.
RunResult RunWalkthrough(const fs::path& folder, const std::string& name, const std::string& options = {}) {
    return RunRunner(folder, options + " --script " + Walkthrough(name));
}

// The name of a printed screen block ("HomeState").
std::string StateOf(const std::string& screen) {
    const auto end = screen.find('\n');
    return screen.substr(8, end == std::string::npos ? std::string::npos : end - 8);
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

constexpr const char* kCoinsCollectedTitle = "You collected coins!";

TEST(RunnerMends, ARefreshThatSucceedsClosesTheNoConnectionScreenAndReturnsHome) {
    TemporaryFolder folder;
    const auto run = RunWalkthrough(folder.Path(), "no-connection-then-focus.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto screens = SplitScreens(run.out);
    ASSERT_FALSE(screens.empty()) << run.out;
    // The screen came up over the home screen, and after it the home screen again.
    std::size_t lastNoConnection = screens.size();
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].find("No internet connection") != std::string::npos) lastNoConnection = i;
    ASSERT_LT(lastNoConnection, screens.size()) << run.out;
    EXPECT_EQ(StateOf(screens[lastNoConnection]), "GenericScreenState") << run.out;
    EXPECT_LT(lastNoConnection + 1, screens.size()) << run.out;
    EXPECT_EQ(StateOf(screens.back()), "HomeState") << run.out;
    EXPECT_EQ(screens.back().find("No internet connection"), std::string::npos) << run.out;
}

TEST(RunnerMends, AnExpiredCountdownRefreshesFourTimesInAMinute) {
    TemporaryFolder folder;
    const auto run = RunWalkthrough(folder.Path(), "countdown-expired.txt", "--log Trelvik=Debug");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(StateOf(SplitScreens(run.out).back()), "HomeState") << run.out;
    // The start-up's status request, then one per refresh.
    EXPECT_EQ(Count(run.err, "/v1/user/check_status | payload"), 1 + 4);
    EXPECT_EQ(Count(run.err, "/v1/user/balance | payload"), 1 + 4);
}

TEST(RunnerMends, FirstCoinsWorthLessThanACentBringTheCoinsCollectedPopupOnce) {
    TemporaryFolder folder;
    const auto run = RunWalkthrough(folder.Path(), "coins-collected-once.txt", "--events");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.out, "\"coins_collected_popup_displayed\""), 1) << run.out;
    const auto screens = SplitScreens(run.out);
    ASSERT_GE(screens.size(), 2u) << run.out;
    bool shown = false;
    for (const auto& screen : screens)
        if (StateOf(screen) == "GenericPopupState" && screen.find(kCoinsCollectedTitle) != std::string::npos)
            shown = true;
    EXPECT_TRUE(shown) << run.out;
    EXPECT_EQ(StateOf(screens.back()), "HomeState") << "not again after more coins: " << run.out;
    EXPECT_EQ(CounterOnScreen(screens.back()), 500) << run.out;
}

TEST(RunnerMends, FirstCoinsWorthACentBringNoCoinsCollectedPopup) {
    TemporaryFolder folder;
    const auto run = RunWalkthrough(folder.Path(), "coins-worth-a-cent.txt", "--events");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find(kCoinsCollectedTitle), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.out, "\"coins_collected_popup_displayed\""), 0) << run.out;
    const auto screens = SplitScreens(run.out);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(StateOf(screens.back()), "HomeState") << run.out;
    EXPECT_NE(screens.back().find("$0.01"), std::string::npos) << screens.back();
}

}  // namespace
}  // namespace trelvik::testing
