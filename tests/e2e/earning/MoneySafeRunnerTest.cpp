// The trelvik runner on a new data folder: the development backend's safe
// (available at once) logs the money safe's two one-time events with the
// first balance answer, and a relaunch on the same folder logs neither.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

int Count(const std::string& out, const std::string& line) {
    int count = 0;
    for (auto at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) ++count;
    return count;
}

TEST(MoneySafeRunner, TheFirstRunLogsTheSafeEnabledAndUnlockedOnceAndARelaunchNeither) {
    TemporaryFolder folder;
    const std::string arguments = "--events --script '" + WalkthroughPath("money-safe.txt").string() + "'";
    const auto first = RunRunner(folder.Path(), arguments);
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    EXPECT_EQ(Count(first.out, "event: safe_feature_enabled {}\n"), 1) << first.out;
    EXPECT_EQ(Count(first.out, "event: safe_feature_unlocked {}\n"), 1) << first.out;
    EXPECT_LT(first.out.find("event: safe_feature_enabled {}"), first.out.find("event: safe_feature_unlocked {}"));
    EXPECT_EQ(LastScreenNameUnderNudge(first.out), "HomeState");

    const auto second = RunRunner(folder.Path(), arguments);
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    EXPECT_EQ(second.out.find("event: safe_feature_"), std::string::npos) << second.out;
    EXPECT_EQ(LastScreenNameUnderNudge(second.out), "HomeState");
}

}  // namespace
}  // namespace trelvik::testing
