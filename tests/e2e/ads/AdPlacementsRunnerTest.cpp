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

// A script with app-resume ads served from the first session on.
RunResult RunServedAppResumeAds(const TemporaryFolder& folder, const std::string& script) {
    return RunRunner(folder.Path(), "--events --log Ads=Info --remote-config " + Walkthrough("ads-app-resume.json") +
                                        " --script " + Walkthrough(script));
}

TEST(AdPlacementsRunner, ReturningAfterTheMinimumPauseShowsTheAdBreakTheAdAndItsCoins) {
    TemporaryFolder folder;
    const auto result = RunServedAppResumeAds(folder, "ads-app-resume.txt");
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
    // The backend's coins fly in as the ad's own while the overlay thanks
    // the user; once they are through it is gone.
    const auto flown = result.out.find(
        "event: pending_reward_processed {\"source\": \"Ads\", \"amount\": 50, \"metadata\": \"app_resume\"}\n");
    ASSERT_NE(flown, std::string::npos) << result.out;
    EXPECT_LT(thanked, flown);
    const auto screens = SplitScreens(result.out.substr(flown));
    ASSERT_FALSE(screens.empty());
    EXPECT_THAT(result.out.substr(flown), HasSubstr("Particles \"coin\""));
    EXPECT_THAT(screens.back(), HasSubstr("Text \"150 (coin)\"")) << "100 credited before, 50 for the ad";
    EXPECT_THAT(screens.back(), Not(HasSubstr("Canvas_ad_break")));
}

TEST(AdPlacementsRunner, ThirtySecondsInTheBackgroundShowNoAdBreak) {
    TemporaryFolder folder;
    const auto result = RunServedAppResumeAds(folder, "ads-app-resume-short.txt");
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
    const auto display = result.out.find("event: coin_reward_popup_display {}\nscreen: CoinRewardPopupState\n");
    ASSERT_NE(display, std::string::npos) << result.out;
    EXPECT_THAT(result.out.substr(0, display), HasSubstr("screen: ProfileState\n")) << "on the way back home";
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
    // Its button shows the offer's video twice; only the watched one reports its milestone.
    std::size_t shows = 0;
    for (auto at = result.out.find("\"placement\": \"coin_reward_popup\", \"status\": \"success\"");
         at != std::string::npos; at = result.out.find("\"placement\": \"coin_reward_popup\", \"status\": \"success\"", at + 1))
        ++shows;
    EXPECT_EQ(shows, 2u) << result.out;
    const std::string fired = "log: [ADS] Fire ad_special_offer_watched milestone for 50 coins.\n";
    const auto first = result.err.find(fired);
    ASSERT_NE(first, std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(fired, first + 1), std::string::npos) << "the skipped ad pays nothing";
    // The watched ad's coins, once, after the popup has closed over the home screen.
    const std::string paid = "event: pending_reward_processed {\"source\": \"Ads\", \"amount\": 50, \"metadata\": \"coin_reward_popup\"}";
    EXPECT_EQ(CountOf(result.out, paid), 1) << result.out;
    EXPECT_GT(result.out.find(paid), result.out.rfind("screen: CoinRewardPopupState\n")) << result.out;
    EXPECT_EQ(CounterOnScreen(SplitScreens(result.out).back()), 150) << result.out;
}

}  // namespace
}  // namespace trelvik::testing
