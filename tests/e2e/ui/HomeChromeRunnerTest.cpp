// The home screen's chrome as a runner user meets it: the walk-throughs of
// tests/walkthroughs run through the trelvik runner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Checks what frames the home screen, such as the top bar, the home button, the goal line and the
// offline banner, in the text of scripted runs. A thing expected to be absent is paired with a run
// that shows it, so a search that could not match would be noticed. Each run has a folder of its
// own, which keeps stored state from passing between the two halves of a pair. The pattern in this
// helper is static and so is built once, on the first call.
bool ShowsGoalPercentage(const std::string& screen) {
    static const std::regex percentage(R"re(Text "[0-9]+%")re");
    return std::regex_search(screen, percentage);
}

// Matches a lit button that nothing covers: a "(covered)" between the two marks breaks the match.
// That is why the popup's screen is checked below with a text of its own.
const std::regex kSelectedHomeButton(R"re(\n  Button #[0-9]+ \[HomeButton\] \[selected\]\n)re");

TEST(HomeChromeRunner, TheTopBarButtonsLogTheirAreaAndTheCoinsPopupGoesBackToTheLitHomeButton) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --script " + Walkthrough("topbar.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;

    // Exactly two blocks are expected, one before the popup and one after it, so front() and
    // back() are the two sides of that visit.
    const auto homes = ScreensOf(result.out, "HomeState");
    ASSERT_EQ(homes.size(), 2u) << result.out;
    const std::string& first = homes.front();
    EXPECT_EQ(CounterOnScreen(first), 0) << first;
    EXPECT_THAT(first, HasSubstr(" \"$0.00\"\n")) << "the cash value";
    EXPECT_THAT(first, HasSubstr(" \"Next cashout in ")) << "the countdown";
    EXPECT_THAT(first, HasSubstr("[TopBarCoinsButton]"));
    EXPECT_TRUE(std::regex_search(first, kSelectedHomeButton)) << first;

    const auto coins = result.out.find("event: top_bar_clicked {\"area\": \"coin_balance\"}\n");
    // Each search starts where the one before ended, so back is the return from this popup and not
    // the first home screen. If a link is missing, npos as a start gives npos again, and the
    // assertions below catch it.
    const auto popup = result.out.find("screen: GenericPopupState\n", coins);
    const auto back = result.out.find("screen: HomeState\n", popup);
    const auto cash = result.out.find("event: top_bar_clicked {\"area\": \"cash_balance\"}\n");
    ASSERT_NE(coins, std::string::npos) << result.out;
    ASSERT_NE(popup, std::string::npos) << result.out;
    ASSERT_NE(back, std::string::npos) << result.out;
    ASSERT_NE(cash, std::string::npos) << result.out;
    EXPECT_LT(coins, popup);
    // cash was searched from the start of the output, so its place after the return has to be
    // checked here.
    EXPECT_LT(back, cash);
    // Cuts out the stretch from the popup's screen line to the return home, so the texts below
    // cannot be satisfied by a home screen. The length is positive because back was searched from
    // popup onwards.
    const std::string popupScreen = result.out.substr(popup, back - popup);
    EXPECT_THAT(popupScreen, HasSubstr("  Text \"Your coins\"\n"));
    EXPECT_THAT(popupScreen, HasSubstr("  Text \"Earn coins by playing games and completing offers. Reach your goal "
                                       "to cash them out.\"\n"));
    EXPECT_THAT(popupScreen, HasSubstr(" \"Got it\"\n"));
    EXPECT_THAT(popupScreen, HasSubstr("[HomeButton] (covered) [selected]")) << "the popup leaves home lit";
    // With the popup gone the button must be lit and no longer covered, which the stricter pattern
    // demands.
    EXPECT_TRUE(std::regex_search(homes.back(), kSelectedHomeButton)) << homes.back();
}

TEST(HomeChromeRunner, HidingTheGoalByRemoteConfigurationTakesTheGoalLineOffTheHomeScreen) {
    TemporaryFolder served;
    // The baseline: the same script without the configuration does show a percentage, so its
    // absence below is the configuration's doing.
    const auto shown = RunRunner(served.Path(), "--script " + Walkthrough("close-nudge.txt"));
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto shownHomes = ScreensOf(shown.out, "HomeState");
    ASSERT_FALSE(shownHomes.empty()) << shown.out;
    EXPECT_TRUE(ShowsGoalPercentage(shownHomes.back())) << shownHomes.back();

    TemporaryFolder hidden;
    // The script is the same as in the baseline and the folder is new, which leaves the remote
    // configuration as the difference between the runs.
    const auto result = RunRunner(hidden.Path(), "--remote-config " + Walkthrough("nogoal.json") +
                                                      " --script " + Walkthrough("close-nudge.txt"));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto homes = ScreensOf(result.out, "HomeState");
    ASSERT_FALSE(homes.empty()) << result.out;
    EXPECT_FALSE(ShowsGoalPercentage(homes.back())) << homes.back();
    EXPECT_EQ(CounterOnScreen(homes.back()), 0) << "the rest of the top bar stays";
}

TEST(HomeChromeRunner, TheOfflineHomeScreenOffersTheUnlockBannerAndAnAcceptedConsentDoesNot) {
    TemporaryFolder refused;
    const auto result =
        RunRunner(refused.Path(), "--consent refuse --events --script " + Walkthrough("unlock.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto homes = ScreensOf(result.out, "HomeState");
    ASSERT_FALSE(homes.empty()) << result.out;
    EXPECT_THAT(homes.front(), HasSubstr("[OfflineBanner]"));
    const auto home = result.out.find("screen: HomeState\n");
    const auto tapped = result.out.find("event: funnel_event {\"step\": \"unlock_banner_tapped\"}\n");
    ASSERT_NE(tapped, std::string::npos) << result.out;
    // home needs no assertion of its own: npos is the largest value of its type, so a missing home
    // screen makes this comparison fail.
    EXPECT_LT(home, tapped);

    TemporaryFolder accepted;
    const auto online = RunRunner(accepted.Path(), "--consent accept --script " + Walkthrough("close-nudge.txt"));
    ASSERT_EQ(online.status, 0) << online.err;
    const auto onlineHomes = ScreensOf(online.out, "HomeState");
    ASSERT_FALSE(onlineHomes.empty()) << online.out;
    // The last block is read, the home screen as the script leaves it, so a banner appearing late
    // in the run is noticed too.
    EXPECT_THAT(onlineHomes.back(), Not(HasSubstr("OfflineBanner")));
}

}  // namespace
}  // namespace trelvik::testing
