/*
 * Tests whether something may be shown again, given when it was last shown, how often, and a list
 * of cooldowns in days. Both the server and the device clock are replaced with fixed times through
 * TimeUtility, and a table of cases runs against them. The decision compares UTC calendar dates,
 * and the show count picks the cooldown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/core/utils/CooldownUtility.h"
#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"

namespace trelvik {
namespace {

// A text with a date but no time stands for midnight UTC. The case table is built before SetUp
// runs, so the result must depend on the text alone and not on the replaced clocks.
std::int64_t Ticks(const char* utc) {
    return TimeStamp::ToTicks(TimeStamp::ParseUtc(utc));
}

struct ShouldShowCase {
    const char* name;
    std::int64_t lastShownTicks;
    int showCount;
    std::vector<int> cooldownDays;
    bool shouldShow;
};

class ShouldShow : public ::testing::TestWithParam<ShouldShowCase> {
protected:
    void SetUp() override {
        // Server time, not the device clock, decides what "today" is.
        TimeUtility::SetDeviceUtcNowSource([] { return TimeStamp::ParseUtc("2026-03-01T00:00:00Z"); });
        // The two clocks are 50 days apart on purpose. Reading the device clock by mistake would,
        // for example, turn CountZeroSameDay from false into true.
        TimeUtility::SetServerTimeSource([] { return TimeStamp::ParseUtc("2026-01-10T15:00:00Z"); });
    }
    void TearDown() override {
        // The sources are shared by the whole process; without this reset the fixed times would
        // leak into later tests.
        TimeUtility::SetServerTimeSource({});
        TimeUtility::SetDeviceUtcNowSource({});
    }
};

TEST_P(ShouldShow, ComparesUtcDatesWithTheCooldownOfTheShowCount) {
    const ShouldShowCase& c = GetParam();
    EXPECT_EQ(CooldownUtility::ShouldShow(c.lastShownTicks, c.showCount, c.cooldownDays), c.shouldShow);
}

// The cooldown index is the show count minus one, held within the list: with {1, 3, 7}, counts -4,
// 0 and 1 give 1 day, 2 gives 3 days and 5 gives 7 days. Ticks of 0 mean not shown yet and win
// even over an empty list, whereas an empty list after a showing means no repeat. A date in the
// future gives a negative number of days, which is below even a cooldown of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ShouldShow,
    ::testing::Values(ShouldShowCase{"NeverShown", 0, 3, {1, 3, 7}, true},
                      ShouldShowCase{"NeverShownWithoutCooldowns", 0, 0, {}, true},
                      ShouldShowCase{"ShownWithoutCooldowns", Ticks("2020-01-01"), 1, {}, false},
                      // Count 0 uses the first cooldown (1 day).
                      ShouldShowCase{"CountZeroOneDayPassed", Ticks("2026-01-09"), 0, {1, 3, 7}, true},
                      ShouldShowCase{"CountZeroSameDay", Ticks("2026-01-10"), 0, {1, 3, 7}, false},
                      ShouldShowCase{"NegativeCountUsesTheFirst", Ticks("2026-01-09"), -4, {1, 3, 7}, true},
                      // Count 2 uses the second (3 days).
                      ShouldShowCase{"CountTwoThreeDays", Ticks("2026-01-07"), 2, {1, 3, 7}, true},
                      ShouldShowCase{"CountTwoTwoDays", Ticks("2026-01-08"), 2, {1, 3, 7}, false},
                      // Count 5 is past the list: the last one (7 days) repeats.
                      ShouldShowCase{"CountFiveSevenDays", Ticks("2026-01-03"), 5, {1, 3, 7}, true},
                      ShouldShowCase{"CountFiveSixDays", Ticks("2026-01-04"), 5, {1, 3, 7}, false},
                      // Dates, not durations: late yesterday is one day ago.
                      ShouldShowCase{"LateYesterdayIsOneDay", Ticks("2026-01-09T23:59:59Z"), 1, {1}, true},
                      ShouldShowCase{"ZeroCooldownSameDay", Ticks("2026-01-10T14:00:00Z"), 1, {0}, true},
                      ShouldShowCase{"ShownInTheFuture", Ticks("2026-01-12"), 1, {0}, false}),
    [](const ::testing::TestParamInfo<ShouldShowCase>& info) { return std::string(info.param.name); });

// Borrows the fixture for its clocks only. It is not a parameterized test, so GetParam must not be
// called here.
TEST_F(ShouldShow, TodayIsServerMidnightInTicks) {
    EXPECT_EQ(CooldownUtility::TodayUtcTicks(), Ticks("2026-01-10"));
}

}  // namespace
}  // namespace trelvik
