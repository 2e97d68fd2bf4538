/*
 * Tests the text of a countdown, first as a pure formatting function over a table of durations,
 * then as a component that refreshes itself while world time passes. The countdown measures
 * against server time, which the fixture derives from the device clock that the engine drives, so
 * running the world also moves the deadline closer. These time sources are global and have to be
 * installed before a countdown starts and removed after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/core/utils/EngineTimeSources.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/widgets/UI_TimeDisplay.h"
#include "engine/scene/World.h"

namespace trelvik::testing {
namespace {

using namespace std::chrono_literals;

struct FormatCase {
    std::string name;
    // The time left, not a point in time; fractions of a second are allowed.
    TimeUtility::Duration remaining;
    // Chooses between the form with units, such as "02d 03h 04m", and the four fields with colons.
    bool isShort;
    std::string text;
};

class TimeDisplayFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Parts are cut off and not rounded: 4 min 59 s shows as "04m", and 999 ms as "00s". The short
// form changes to seconds alone below one minute, so 60 s is still "00d 00h 01m" but 30 s is
// "30s". Two digits are a minimum, as 123 days shows.
TEST_P(TimeDisplayFormatTest, WritesTheTimeLeftInItsForm) {
    EXPECT_EQ(UI_TimeDisplay::Format("Ends in ", GetParam().remaining, GetParam().isShort), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeDisplayFormatTest,
    ::testing::Values(
        FormatCase{"ShortDaysHoursMinutes",          48h + 3h + 4min + 59s,  true,  "Ends in 02d 03h 04m"},
        FormatCase{"ShortExactlyOneMinute",          60s,                    true,  "Ends in 00d 00h 01m"},
        FormatCase{"ShortLastMinuteShowsSeconds",    30s,                    true,  "Ends in 30s"},
        FormatCase{"ShortUnderASecond",              999ms,                  true,  "Ends in 00s"},
        FormatCase{"ShortManyDaysKeepAllDigits",     24h * 123 + 5min,       true,  "Ends in 123d 00h 05m"},
        FormatCase{"LongAllFourParts",               48h + 3h + 4min + 5s,   false, "Ends in 02:03:04:05"},
        FormatCase{"LongPartsWrapAtTheirUnit",       23h + 59min + 59s,      false, "Ends in 00:23:59:59"},
        FormatCase{"LongZero",                       0s,                     false, "Ends in 00:00:00:00"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });
// clang-format on

// A countdown against a server time an hour ahead of the device (virtual
// clock), as the status answer would set it.
class TimeDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallEngineTimeSources();
        // The function is called again for each reading, so server time moves on with the device
        // clock and stays one hour ahead.
        TimeUtility::SetServerTimeSource([] { return TimeUtility::DeviceUtcNow() + 1h; });
        world.Build([&] {
            engine::SceneObject* node = world.CreateObject("Countdown");
            text = &node->AddComponent<engine::Text>();
            // Put there so that the first test can tell an emptied text from one that was never
            // set.
            text->text = "designer text";
            display = &node->AddComponent<UI_TimeDisplay>();
            display->_timeText = engine::RefTo(text);
        });
    }
    void TearDown() override {
        // Cleared because the function would otherwise stay in place for later tests in this
        // process.
        TimeUtility::SetServerTimeSource({});
        UninstallEngineTimeSources();
    }

    TimeUtility::TimePoint ServerNow() const { return TimeUtility::GetServerTime(); }

    engine::World world;
    engine::Text* text = nullptr;
    UI_TimeDisplay* display = nullptr;
};

TEST_F(TimeDisplayTest, StartsEmptyAndCountsDownAgainstServerTimeEverySecond) {
    EXPECT_EQ(text->text, "") << "emptied when created";
    // Half a second over, so a refresh on the second cannot fall either side of it.
    display->InitializeCountdown(ServerNow() + 65500ms, true);
    EXPECT_EQ(text->text, "00d 00h 01m") << "no key: no prefix";
    world.RunFor(6.5);
    // The last refresh was at 6 s with 59.5 s left, which is cut to 59 and is below a minute, so
    // the form has changed to seconds.
    EXPECT_EQ(text->text, "59s");
    world.RunFor(10);
    EXPECT_EQ(text->text, "49s");
}

TEST_F(TimeDisplayTest, APassedMomentLeavesTheLastText) {
    display->InitializeCountdown(ServerNow() + 3s, false);
    EXPECT_EQ(text->text, "00:00:00:03");
    world.RunFor(10);
    // Seven seconds past the moment the text still reads zero: it neither goes negative nor is
    // emptied.
    EXPECT_EQ(text->text, "00:00:00:00");
}

TEST_F(TimeDisplayTest, ANewCountdownReplacesTheOldOne) {
    // Taken as a baseline, so the check does not depend on other routines the world may be
    // running.
    const std::size_t before = world.Routines().RunningCount();
    display->InitializeCountdown(ServerNow() + 100s, false);
    EXPECT_EQ(world.Routines().RunningCount(), before + 1);
    // The extra half second keeps the refreshes away from a full second. 200.5 s reads 3 min 20 s,
    // and the refresh at 5 s sees 195.5 s, hence 3 min 15 s.
    display->InitializeCountdown(ServerNow() + 200500ms, false);
    EXPECT_EQ(world.Routines().RunningCount(), before + 1) << "the first refresh routine was stopped";
    EXPECT_EQ(text->text, "00:00:03:20");
    world.RunFor(5.5);
    EXPECT_EQ(text->text, "00:00:03:15");
}

}  // namespace
}  // namespace trelvik::testing
