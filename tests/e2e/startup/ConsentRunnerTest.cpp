/*
 * Drives the app's start-up through the runner with a consent answer given on the command line and
 * judges it by the printed output alone. Each test works in its own temporary folder and demands
 * status 0 before it looks at anything else. Screens and events land in one captured text, so the
 * tests prove order by comparing the offsets of first occurrences. Whatever the answer, the last
 * screen under the nudge must be the home screen; the events tell whether it was reached online or
 * offline.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(ConsentRunner, ARefusalPrintsTheDenyConfirmationScreenThenRefusesAndStartsOffline) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--consent refuse --events");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto screens = ScreensOf(result.out, "ConsentDeclineConfirmationState");
    // Taking front() of an empty list is undefined, so the test has to stop here when the screen
    // was never printed.
    ASSERT_FALSE(screens.empty()) << result.out;
    const std::string& screen = screens.front();
    // The texts of "terms_and_conditions_texts" (the served English ones), GDPR info.
    EXPECT_THAT(screen, HasSubstr("\"Are you sure?\""));
    EXPECT_THAT(screen, HasSubstr("\"Without your consent the app cannot reward you.\""));
    EXPECT_THAT(screen, HasSubstr("\"Decline anyway\""));
    EXPECT_THAT(screen, HasSubstr("\"You can change your choice at any time in your profile.\""));
    const auto printed = result.out.find("screen: ConsentDeclineConfirmationState\n");
    const auto refused = result.out.find("event: changed_consent {\"consent_result\": \"refused\"}\n");
    const auto offline = result.out.find("event: funnel_event {\"step\": \"offline_home_screen_displayed\"}\n");
    // A missing text gives npos, the largest size_t. On the right of a less-than it would pass
    // unnoticed, so refused and offline are asserted first. On the left, as with printed, it fails
    // the comparison by itself.
    ASSERT_NE(refused, std::string::npos) << result.out;
    ASSERT_NE(offline, std::string::npos) << result.out;
    EXPECT_LT(printed, refused) << "the screen is printed before the tap";
    EXPECT_LT(refused, offline);
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
}

TEST(ConsentRunner, OutsideTheGdprFlowAnAcceptanceTapsTheTermsScreenAndEndsOnTheOnlineHome) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--consent accept --events --remote-config " + Walkthrough("non-gdpr.json"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto screens = ScreensOf(result.out, "TermsAndConditionsState");
    ASSERT_FALSE(screens.empty()) << result.out;
    const std::string& screen = screens.front();
    EXPECT_THAT(screen, HasSubstr("\"Terms and privacy\""));
    EXPECT_THAT(screen, HasSubstr("\"By continuing you accept our terms of service and privacy policy.\""));
    EXPECT_THAT(screen, HasSubstr(" \"Accept\"\n"));
    EXPECT_THAT(screen, Not(HasSubstr("RejectButton")));
    const auto printed = result.out.find("screen: TermsAndConditionsState\n");
    const auto status = result.out.find("\"initialize_server_get_user_status\"");
    const auto given = result.out.find("event: changed_consent {\"consent_result\": \"given\"}\n");
    ASSERT_NE(given, std::string::npos) << result.out;
    EXPECT_LT(status, printed) << "the online start-up ran before the terms (step 10)";
    EXPECT_LT(printed, given);
    // The search starts at the consent event, so an online home event printed only before the
    // acceptance does not count.
    EXPECT_NE(result.out.find("\"online_home_screen_displayed\"", given), std::string::npos);
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
}

TEST(ConsentRunner, OnAFirstRunTheTermsScreenAfterTheSkippedTutorialIsAnsweredToo) {
    // The script's tap moves the start-up on past the tutorial; the terms
    // screen it reaches then is answered as in the start-up wait.
    TemporaryFolder folder;
    const auto result = RunRunnerMeetingTutorial(
        folder.Path(), "--consent accept --events --remote-config " + Walkthrough("non-gdpr.json") + " --script " +
                           Walkthrough("tutorial-skip.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto tutorial = result.out.find("screen: TutorialState\n");
    const auto terms = result.out.find("screen: TermsAndConditionsState\n");
    const auto given = result.out.find("event: changed_consent {\"consent_result\": \"given\"}\n");
    ASSERT_NE(terms, std::string::npos) << result.out;
    ASSERT_NE(given, std::string::npos) << result.out;
    // If the tutorial never opened, its offset is npos and cannot be below terms, so this also
    // proves that the run met the tutorial first.
    EXPECT_LT(tutorial, terms);
    EXPECT_LT(terms, given);
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
}

}  // namespace
}  // namespace trelvik::testing
