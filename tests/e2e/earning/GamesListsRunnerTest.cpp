// The home screen's game lists and the install prompts as a runner user
// meets them: the first-game nudge that ends a run with no game played, the
// lists below the news, and the "install" link's popup.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The position of the text in out, failing the test when it is missing.
std::size_t Find(const std::string& out, const std::string& text, std::size_t from = 0) {
    // A miss is reported but does not end the test, and npos is returned. A search that starts
    // from npos finds nothing, so later steps in the chain fail as well.
    const auto at = out.find(text, from);
    EXPECT_NE(at, std::string::npos) << "missing: " << text << "\n" << out;
    return at;
}

// The screen block starting at `at`.
std::string BlockAt(const std::string& out, std::size_t at) {
    // substr would throw for npos, so a text that was not found gives an empty block.
    if (at == std::string::npos) return "";
    // The search starts one past `at` and includes the line break before the next header, so the
    // block ends without that break: "screen: A\nx\nscreen: B" from 0 gives "screen: A\nx". The
    // last block runs to the end of the output.
    const auto end = out.find("\nscreen: ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(GamesListsRunner, AFirstRunNudgesThenListsTheServedGamesBelowTheNews) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --script " + Walkthrough("games-lists.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;

    const auto funnel = Find(result.out, "event: funnel_event {\"step\": \"install_game_popup_displayed\"}\n");
    // Searching from the event's position checks the order too: the popup has to appear after the
    // event.
    const auto popup = Find(result.out, "screen: GenericPopupState\n", funnel);
    const std::string nudge = BlockAt(result.out, popup);
    EXPECT_THAT(nudge, HasSubstr("Text \"Install a game\""));
    EXPECT_THAT(nudge, HasSubstr(" \"OK\"\n"));

    // Cutting the output at the popup leaves out home screens printed before it. The last block is
    // used because the lists may still change in earlier ones.
    const auto homes = ScreensOf(result.out.substr(popup), "HomeState");
    ASSERT_FALSE(homes.empty()) << result.out;
    const std::string& home = homes.back();
    const auto trending = home.find("Text \"Trending\"\n");
    const auto explore = home.find("Text \"Explore more games\"\n");
    ASSERT_NE(explore, std::string::npos) << home;
    ASSERT_NE(trending, std::string::npos) << home;
    // Both hold ranked games; the served placements clamp trending's score
    // to 20 to 30 and explore more's to 50 to 60, so trending comes first.
    EXPECT_LT(trending, explore) << home;
    // Each list is cut out by the position of the next heading, which relies on the order checked
    // above. Explore's part ends at the home button, so the names found belong to that list alone.
    const std::string trendingBlock = home.substr(trending, explore - trending);
    const std::string exploreBlock = home.substr(explore, home.find("[HomeButton]", explore) - explore);
    for (const std::string& block : {trendingBlock, exploreBlock}) {
        EXPECT_THAT(block, HasSubstr("Button #")) << block;
        EXPECT_LT(block.find(" \"Tile Quest\"\n"), block.find(" \"Bubble Bay\"\n")) << "by rank\n" << block;
        EXPECT_THAT(block, Not(HasSubstr("Word Grove"))) << "unlocked after a day";
    }
    EXPECT_THAT(home, Not(HasSubstr("Text \"Keep playing\""))) << "nothing played";
    EXPECT_THAT(home, Not(HasSubstr("Text \"Hyper games\""))) << "its placement is off";
}

TEST(GamesListsRunner, TheOfflineHomeListsTheWholeCatalogueWithoutNudgeOrImpressions) {
    TemporaryFolder folder;
    // The AppsFlyer log is set to Info so that an impression line could show up in result.err; its
    // absence below would otherwise mean little.
    const auto result = RunRunner(folder.Path(), "--consent refuse --events --log AppsFlyer=Info --script " +
                                                     Walkthrough("games-lists-offline.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_THAT(result.out, Not(HasSubstr("install_game_popup_displayed")));
    EXPECT_THAT(result.err, Not(HasSubstr("Cross-promotion impression")));
    const auto homes = ScreensOf(result.out, "HomeState");
    ASSERT_FALSE(homes.empty()) << result.out;
    const std::string& home = homes.back();
    const auto explore = home.find("Text \"Explore more games\"\n");
    ASSERT_NE(explore, std::string::npos) << home;
    // The searches start at the heading, so a game named earlier on the screen is not mistaken for
    // an entry of this list.
    const auto tile = home.find("\"Tile Quest\"", explore);
    const auto bubble = home.find("\"Bubble Bay\"", explore);
    const auto word = home.find("\"Word Grove\"", explore);
    // Only the last game needs the fatal check. npos is the largest position, so the two
    // comparisons below also fail if either of the other games is missing.
    ASSERT_NE(word, std::string::npos) << home;
    EXPECT_LT(tile, bubble);
    EXPECT_LT(bubble, word) << "catalogue order, nothing held back";
}

TEST(GamesListsRunner, TheInstallLinkOpensTheGamesPopupAfterTheNudge) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--deep-link \"trelvik://install?bundle_id=com.halvoric.bubblebay\" "
                                                 "--events --script " + Walkthrough("install-link.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto nudge = Find(result.out, "event: funnel_event {\"step\": \"install_game_popup_displayed\"}\n");
    // Called for its check alone: the popup must come after the nudge's event, although the link
    // was given at the start.
    Find(result.out, "screen: InstallGameState\n", nudge);
    // The popup's last block, once it has moved in.
    const std::string screen = ScreensOf(result.out, "InstallGameState").back();
    EXPECT_THAT(screen, HasSubstr("Text \"Install Bubble Bay\""));
    EXPECT_THAT(screen, HasSubstr(" \"Install\"\n"));
}

TEST(GamesListsRunner, AnInstalledGamesLinkOffersTheUpdateAndAnUnknownOneNothing) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--deep-link \"trelvik://install?bundle_id=com.halvoric.bubblebay\" "
                                                 "--events --script " + Walkthrough("install-link-update.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto popup = Find(result.out, "screen: InstallGameState\n");
    EXPECT_THAT(ScreensOf(result.out, "InstallGameState").back(), HasSubstr(" \"Update\"\n"));
    // The search starts at the popup, so the click must follow it. The text stops after the bundle
    // id and leaves open what else the event carries.
    Find(result.out, "event: update_button_clicked {\"bundle_id\": \"com.halvoric.bubblebay\"", popup);

    // A folder of its own keeps the first run's data out of this one. The script is the one that
    // opens the popup for a known game, so the unknown bundle id accounts for the popup staying
    // away.
    TemporaryFolder other;
    const auto unknown = RunRunner(other.Path(), "--deep-link \"trelvik://install?bundle_id=com.evil.app\" "
                                                 "--script " + Walkthrough("install-link.txt"));
    ASSERT_EQ(unknown.status, 0) << unknown.err << unknown.out;
    EXPECT_THAT(unknown.out, Not(HasSubstr("screen: InstallGameState")));
    // The run must also end on the home screen, which shows that the link left no other screen
    // open.
    EXPECT_EQ(LastScreenName(unknown.out), "HomeState");
}

}  // namespace
}  // namespace trelvik::testing
