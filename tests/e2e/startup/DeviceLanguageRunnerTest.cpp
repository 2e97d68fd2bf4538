// The phone's language as the runner gives it, over two launches.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

// The first run takes the phone's language and stores it; a relaunch on a
// phone set to another language keeps the stored one.
TEST(DeviceLanguageRunner, TheStoredLanguageWinsOverTheDevicesOnARelaunch) {
    TemporaryFolder folder;
    const auto first = RunRunner(folder.Path(), "--device-language de");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto second = RunRunner(folder.Path(), "--device-language en");
    ASSERT_EQ(second.status, 0) << second.err;
    for (const auto* run : {&first, &second}) {
        EXPECT_EQ(LastScreenNameUnderNudge(run->out), "HomeState") << run->out;
        const std::string home = SplitScreens(run->out).back();
        EXPECT_NE(home.find("Nächste Auszahlung in"), std::string::npos) << home;
        EXPECT_EQ(home.find("Next cashout in"), std::string::npos) << home;
    }
}

}  // namespace
}  // namespace trelvik::testing
