// The offer walls as a runner user meets them: the notification's link that
// brings the user home, and the simulated offer-wall kit connected for the
// user.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

std::string Walkthrough(const std::string& name) { return "'" + WalkthroughPath(name).string() + "'"; }

TEST(OfferwallRunner, TheOfferwallLinkIsConsumedOnTheHomeScreenAndTheKitIsConnectedForTheUser) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--deep-link 'trelvik://offerwall?provider_id=tapjoy' --script " +
                                                     Walkthrough("offerwall-link.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto screens = SplitScreens(result.out);
    ASSERT_FALSE(screens.empty()) << result.out;
    EXPECT_EQ(LastScreenName(result.out), "HomeState") << result.out;
    EXPECT_THAT(result.out, HasSubstr("offerwall: tapjoy closed, connected\n"));
    const auto connect = result.out.find("  connect token ");
    ASSERT_NE(connect, std::string::npos) << result.out;
    const std::string line = result.out.substr(connect, result.out.find('\n', connect) - connect);
    EXPECT_THAT(line, MatchesRegex("  connect token (given|none) user [^ ]+")) << "the user id travels with the connect";
    EXPECT_THAT(line, ::testing::Not(HasSubstr("user none")));
    EXPECT_THAT(result.out, HasSubstr("offerwall: prodege walls launched 0\n"));
}

}  // namespace
}  // namespace trelvik::testing
