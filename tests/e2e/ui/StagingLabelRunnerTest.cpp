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
    std::string home;
    for (const auto& screen : SplitScreens(result.out))
        if (screen.rfind("screen: HomeState\n", 0) == 0) home = screen;
    ASSERT_FALSE(home.empty()) << result.out;
    EXPECT_THAT(home, ::testing::HasSubstr("  Text \"development\"\n")) << home;
}

}  // namespace
}  // namespace trelvik::testing
