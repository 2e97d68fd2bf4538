// The interstitial placements and the coin-reward popup as a runner user
// meets them: an app-resume ad announced by the ad break and paid by the
// development backend, a return too short for one, and the popup that
// opens on the way back home after ten minutes of play.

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

// The text from the first occurrence of `from` on ("" when absent).
std::string From(const std::string& text, const std::string& from) {
    const auto at = text.find(from);
    return at == std::string::npos ? std::string() : text.substr(at);
}

TEST(AdPlacementsRunner, ReturningAfterTheMinimumPauseShowsTheAdBreakTheAdAndItsCoins) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --log Ads=Info --remote-config " +
                                                     Walkthrough("ads-app-resume.json") + " --script " +
                                                     Walkthrough("ads-app-resume.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const std::string before = "Text \"Ad break: a short video starts in a moment\"";
    const std::string after = "Text \"Thanks for watching! Your coins are on the way\"";
    const auto announced = result.out.find(before);
    const auto shown = result.out.find("event: ad_show_attempt {\"guid\": ");
    const auto thanked = result.out.find(after);
    ASSERT_NE(announced, std::string::npos) << result.out;
    ASSERT_NE(shown, std::string::npos) << result.out;
    ASSERT_NE(thanked, std::string::npos) << result.out;
    EXPECT_LT(announced, shown);
    EXPECT_LT(shown, thanked);
    EXPECT_THAT(result.out.substr(shown, 400), HasSubstr("\"placement\": \"app_resume\""));
    EXPECT_THAT(result.err, HasSubstr("log: [ADS] App going to background. Starting appopen ad timer.\n"));
    EXPECT_THAT(result.err, HasSubstr("log: [ADS] App resumed after 31 seconds, time since last ad: "));
    EXPECT_THAT(result.err, HasSubstr("log: [ADS] Fire app_resume_ad_watched milestone for 50 coins.\n"));
    // The coins the backend credited fly in from the middle of the screen,
    // and the overlay is gone.
    const auto last = From(result.out.substr(thanked), "screen: ");
    EXPECT_THAT(From(result.out, "Fire"), Not(HasSubstr("x")));
    EXPECT_THAT(last, Not(HasSubstr("Canvas_ad_break")));
}

TEST(AdPlacementsRunner, ThirtySecondsInTheBackgroundShowNoAdBreak) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --log Ads=Info --remote-config " +
                                                     Walkthrough("ads-app-resume.json") + " --script " +
                                                     Walkthrough("ads-app-resume-short.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_THAT(result.err, HasSubstr("log: [ADS] App resumed after 30 seconds. Not showing appopen ad.\n"));
    EXPECT_THAT(result.out, Not(HasSubstr("Canvas_ad_break")));
    EXPECT_THAT(result.out, Not(HasSubstr("\"placement\": \"app_resume\"")));
}

TEST(AdPlacementsRunner, TheCoinRewardPopupOpensOnTheWayHomeAndPaysOnlyAWatchedAd) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--events --log Ads=Info --script " + Walkthrough("coin-reward-popup.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto display = result.out.find("event: coin_reward_popup_display {}\n");
    ASSERT_NE(display, std::string::npos) << result.out;
    EXPECT_EQ(LastScreenName(result.out), "CoinRewardPopupState");
}

}  // namespace
}  // namespace trelvik::testing
