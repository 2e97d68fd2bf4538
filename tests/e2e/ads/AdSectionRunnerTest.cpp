// The home screen's rewarded-ad section as a runner user meets it on the
// development backend: a watched video's coins fly in from the section and
// the countdown runs until the next one; a video closed before its reward
// pays nothing; and the backend pays the offer of a given remote
// configuration.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The user's special-offer use in what `dev state` printed.
std::string OfferUse(const std::string& out) {
    const auto at = out.rfind("\"ad_offer\": {");
    return at == std::string::npos ? "" : out.substr(at, out.find('}', at) - at + 1);
}

// The screens the script printed from its `ad` action on (the start-up's
// own come before): the home screen, then after the tap the home screen
// under the first coins' popup.
std::vector<std::string> ScriptScreens(const std::string& out) {
    const auto from = out.find("ad units:");
    return from == std::string::npos ? std::vector<std::string>{} : SplitScreens(out.substr(from));
}

const std::regex kFlight("Particles \"coin\" ×[0-9]+ from [0-9.,-]+ to [0-9.,-]+\n");

TEST(AdSectionRunner, AWatchedVideoFliesItsCoinsInFromTheSectionAndTheCountdownRuns) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --script " + Walkthrough("ads-section.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto screens = ScriptScreens(result.out);
    ASSERT_GE(screens.size(), 3u) << result.out;
    const std::string& before = screens[0];
    EXPECT_THAT(before, HasSubstr("screen: HomeState\n"));
    EXPECT_THAT(before, HasSubstr("    Text \"50 (coin)\"\n    Button #")) << before;
    EXPECT_THAT(before, HasSubstr(" \"Watch\"\n"));
    EXPECT_EQ(CounterOnScreen(before), 0);
    EXPECT_EQ(Count(result.out, "event: ads_button_active {}\n"), 1);
    EXPECT_EQ(Count(result.out, "event: ads_button_displayed {}\n"), 1);
    EXPECT_LT(result.out.find("event: ads_button_active {}"), result.out.find(before));

    EXPECT_THAT(result.out, HasSubstr("event: pending_reward_processed {\"source\": \"Ads\", \"amount\": 50, "
                                      "\"metadata\": \"home_screen\"}\n"));
    EXPECT_EQ(Count(result.out, "pending_reward_processed"), 1) << "flown once, nothing as Backend";
    // The coins fly once the backend has credited the video: on one of the screens after the tap.
    EXPECT_TRUE(std::any_of(screens.begin() + 1, screens.end() - 1,
                            [](const std::string& screen) { return std::regex_search(screen, kFlight); }))
        << result.out;
    // After the flight the counter shows the 50 and the section counts down
    // the gap before the next video.
    const std::string& after = screens.back();
    EXPECT_EQ(CounterOnScreen(after), 50) << after;
    EXPECT_THAT(after, HasSubstr("    Text \"50 (coin_inactive)\"\n"));
    EXPECT_TRUE(std::regex_search(after, std::regex("Text \"Next video in\\\\n 00m 2[0-9]s\"\n"))) << after;
    EXPECT_THAT(OfferUse(result.out), HasSubstr("\"used\": 1"));
}

TEST(AdSectionRunner, AVideoClosedBeforeItsRewardPaysNothing) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--events --log Ads=Info --script " + Walkthrough("ads-section-skip.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_THAT(result.out, HasSubstr("ad: the next full-screen ad will be closed before its reward\n"));
    EXPECT_THAT(result.err, Not(HasSubstr("Showing interstitial ad instead of rewarded ad")))
        << "the rewarded ad itself was shown";
    const auto screens = ScriptScreens(result.out);
    ASSERT_GE(screens.size(), 3u) << result.out;
    for (const auto& screen : screens) {
        EXPECT_EQ(CounterOnScreen(screen), 0) << screen;
        EXPECT_FALSE(std::regex_search(screen, kFlight)) << screen;
    }
    EXPECT_THAT(result.out, Not(HasSubstr("pending_reward_processed")));
    EXPECT_THAT(OfferUse(result.out), HasSubstr("\"used\": 0"));
}

TEST(AdSectionRunner, TheBackendPaysTheOfferOfTheGivenRemoteConfiguration) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --remote-config " + Walkthrough("ads-offer-70.json") +
                                                     " --script " + Walkthrough("ads-section.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto screens = ScriptScreens(result.out);
    ASSERT_GE(screens.size(), 3u) << result.out;
    EXPECT_THAT(screens[0], HasSubstr("    Text \"70 (coin)\"\n"));
    EXPECT_THAT(result.out, HasSubstr("event: pending_reward_processed {\"source\": \"Ads\", \"amount\": 70, "));
    EXPECT_EQ(Count(result.out, "pending_reward_processed"), 1) << "the backend credited what the app claimed";
    EXPECT_EQ(CounterOnScreen(screens.back()), 70) << screens.back();
    EXPECT_THAT(OfferUse(result.out), HasSubstr("\"used\": 1"));
}

}  // namespace
}  // namespace trelvik::testing
