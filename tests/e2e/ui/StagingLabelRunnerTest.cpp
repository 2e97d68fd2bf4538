// The staging label of the home screen as a runner user meets it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

TEST(StagingLabelRunner, TheHomeScreenNamesTheDevelopmentEnvironment) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "");
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(LastScreenNameUnderNudge(result.out), "HomeState") << result.out;
    const std::string home = SplitScreens(result.out).back();
    EXPECT_THAT(home, ::testing::HasSubstr("  Text \"development\"\n")) << home;
}

}  // namespace
}  // namespace trelvik::testing
