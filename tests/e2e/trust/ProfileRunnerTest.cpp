// The profile screen as a runner user meets it: opened from the home
// screen's navigation bar, its parts, and the screens its buttons open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(ProfileRunner, TheProfileShowsTheUserAndLeadsToItsScreensAndBackHome) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --script " + Walkthrough("profile.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;

    const auto profiles = ScreensOf(result.out, "ProfileState");
    ASSERT_GE(profiles.size(), 2u) << result.out;
    const std::string& first = profiles.front();
    for (const char* part : {"Text \"Profile\"", "[CloseButton]", "\"Your details\"", "\"Maximize earnings\"",
                             "\"Language\"", "\"Contact support\"", "\"FAQ\""})
        EXPECT_THAT(first, HasSubstr(part)) << first;
    // The user id, as the button shows it and as it lands on the clipboard.
    std::smatch id;
    ASSERT_TRUE(std::regex_search(first, id, std::regex("\"User ID: ([0-9a-zA-Z-]+)\""))) << first;
    EXPECT_THAT(result.out, HasSubstr("clipboard: " + id[1].str() + "\n"));
    EXPECT_THAT(first, Not(HasSubstr("Ann Lee"))) << "no name stored yet";

    const auto maximize = ScreensOf(result.out, "GenericScreenState");
    ASSERT_FALSE(maximize.empty()) << result.out;
    EXPECT_THAT(maximize.front(), HasSubstr("Maximize your earnings"));
    EXPECT_FALSE(ScreensOf(result.out, "ProfileDataPopupState").empty()) << "voucher payouts: the popup";
    EXPECT_THAT(profiles.back(), HasSubstr("Text \"Ann Lee\"")) << "the name typed in the profile data";
    EXPECT_FALSE(ScreensOf(result.out, "LanguageState").empty());
    EXPECT_FALSE(ScreensOf(result.out, "SupportDataState").empty());
    EXPECT_THAT(result.out, HasSubstr("event: funnel_event {\"step\": \"profile_consent_form_tapped\"}"));
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
}

}  // namespace
}  // namespace trelvik::testing
