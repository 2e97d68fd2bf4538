// The device reports as a runner user meets them: --events prints them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

// The extra text is joined straight onto the script's path, so it must bring its own leading
// space, as " --consent refuse" does.
std::string Arguments(const std::string& extra = "") {
    return "--remote-config " + Walkthrough("reports.json") + " --events --script " +
           Walkthrough("reports-wait.txt") + extra;
}

TEST(DeviceReportsRunner, TheBatteryAndSimReportsGoOutAfterAMinuteOfTheSimulatedPhone) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), Arguments());
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    // The average is matched by shape only, so 0, 0.25 or 1e-05 all pass, while the measured time
    // and both levels must match exactly. The leading \n holds the match to the start of a line.
    static const std::regex battery(
        R"re(\nevent: battery_status \{"average": [0-9.e-]+, "status": "Discharging", "measured_time": 60, )re"
        R"re("start_level": 85, "current_level": 85\}\n)re");
    EXPECT_TRUE(std::regex_search(result.out, battery)) << result.out;
    EXPECT_THAT(result.out, ::testing::HasSubstr("\nevent: sim_operator {\"operator\": \"Lumen Mobile\"}\n"));
}

// Takes the same config and waiting script as the test above and adds only the refusal, so the
// missing reports come from the refusal and not from a shorter wait.
TEST(DeviceReportsRunner, RefusedConsentStartsNoReport) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), Arguments(" --consent refuse"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_THAT(result.out, ::testing::Not(::testing::HasSubstr("event: battery_status")));
    EXPECT_THAT(result.out, ::testing::Not(::testing::HasSubstr("event: sim_operator")));
    EXPECT_THAT(result.out, ::testing::HasSubstr("screen: HomeState")) << "the offline home screen";
}

}  // namespace
}  // namespace trelvik::testing
