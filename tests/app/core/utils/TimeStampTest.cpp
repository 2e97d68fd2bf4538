/*
 * Checks the conversion between clock times, ISO-style texts and tick counts, where a tick is 100
 * nanoseconds. A helper builds expected instants from calendar parts, and a table runs the parser
 * over accepted and rejected texts. The remaining tests cover formatting, the round trip, the
 * throwing variant of the parser and ticks counted from year one. The limits of the clock matter
 * throughout: a value it cannot hold must be refused, not wrapped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/core/utils/TimeStamp.h"

namespace trelvik {
namespace {

using namespace std::chrono;
using TimePoint = TimeStamp::TimePoint;

// Adds the parts to midnight of the date. One tick becomes 100 nanoseconds, so 1'234'567 ticks are
// 0.1234567 seconds; the clock must be at least that fine for them to survive the cast. The parts
// are not range-checked, so callers have to pass a valid date.
TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, std::int64_t ticks = 0) {
    sys_days date{year{y} / month{mo} / day{d}};
    return TimePoint{duration_cast<system_clock::duration>(date.time_since_epoch() + hours{h} + minutes{mi} +
                                                           seconds{s} + nanoseconds{ticks * 100})};
}

struct ParseCase {
    const char* text;
    std::optional<TimePoint> expected;
};

class TimeStampParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TimeStampParse, ReadsBackendFormsAsUtcAndRejectsTheRest) {
    const ParseCase& c = GetParam();
    auto parsed = TimeStamp::TryParseUtc(c.text);
    // Fatal on a mismatch, so below this line an expected time implies a parsed one and the
    // dereference is valid.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (c.expected) {
        // Compared as text first because that gives a readable failure message. The comparison of
        // the instants then also catches differences below one tick, which the text leaves out.
        EXPECT_EQ(TimeStamp::FormatRoundTrip(*parsed), TimeStamp::FormatRoundTrip(*c.expected)) << c.text;
        EXPECT_EQ(*parsed, *c.expected) << c.text;
    }
}

// An offset is subtracted to reach UTC: 03:04:05+02:00 is 01:04:05, and 03:04:05-05:30 is
// 08:34:05. Without a zone the text is taken as UTC. Fractions count from the left, so ".1" is
// 1'000'000 ticks, and digits past the seventh are cut. The calendar is checked too: 29 February
// passes for 2024 and fails for 2025.
INSTANTIATE_TEST_SUITE_P(
    Forms, TimeStampParse,
    ::testing::Values(
        // Zone forms.
        ParseCase{"2026-01-02T03:04:05Z", Utc(2026, 1, 2, 3, 4, 5)},
        ParseCase{"2026-01-02T03:04:05z", Utc(2026, 1, 2, 3, 4, 5)},
        ParseCase{"2026-01-02T03:04:05", Utc(2026, 1, 2, 3, 4, 5)},
        ParseCase{"2026-01-02T03:04:05+00:00", Utc(2026, 1, 2, 3, 4, 5)},
        ParseCase{"2026-01-02T03:04:05+02:00", Utc(2026, 1, 2, 1, 4, 5)},
        ParseCase{"2026-01-02T03:04:05-05:30", Utc(2026, 1, 2, 8, 34, 5)},
        ParseCase{"2026-01-02T03:04:05+0200", Utc(2026, 1, 2, 1, 4, 5)},
        ParseCase{"2026-01-01T01:00:00+02:00", Utc(2025, 12, 31, 23, 0, 0)},  // crosses the year
        // Fractions: none, short, micro (Python), ticks, beyond ticks (dropped).
        ParseCase{"2026-01-02T03:04:05.1Z", Utc(2026, 1, 2, 3, 4, 5, 1'000'000)},
        ParseCase{"2026-01-02T03:04:05.123Z", Utc(2026, 1, 2, 3, 4, 5, 1'230'000)},
        ParseCase{"2026-01-02T03:04:05.123456+00:00", Utc(2026, 1, 2, 3, 4, 5, 1'234'560)},
        ParseCase{"2026-01-02T03:04:05.1234567Z", Utc(2026, 1, 2, 3, 4, 5, 1'234'567)},
        ParseCase{"2026-01-02T03:04:05.123456789Z", Utc(2026, 1, 2, 3, 4, 5, 1'234'567)},
        // Other layouts.
        ParseCase{"2026-01-02 03:04:05", Utc(2026, 1, 2, 3, 4, 5)},
        ParseCase{"2026-01-02T03:04Z", Utc(2026, 1, 2, 3, 4, 0)}, ParseCase{"2026-01-02", Utc(2026, 1, 2)},
        ParseCase{"  2026-01-02T03:04:05Z\n", Utc(2026, 1, 2, 3, 4, 5)},
        ParseCase{"2024-02-29T00:00:00Z", Utc(2024, 2, 29)},
        ParseCase{"1969-12-31T23:59:59.9999999Z", Utc(1969, 12, 31, 23, 59, 59, 9'999'999)},
        // Rejected.
        ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt}, ParseCase{"garbage", std::nullopt},
        ParseCase{"2026-13-01T00:00:00Z", std::nullopt}, ParseCase{"2025-02-29", std::nullopt},
        ParseCase{"2026-01-02T24:00:00Z", std::nullopt}, ParseCase{"2026-01-02T03:60:00Z", std::nullopt},
        ParseCase{"2026-01-02T03:04:60Z", std::nullopt}, ParseCase{"2026-01-02T03:04:05.Z", std::nullopt},
        ParseCase{"2026-01-02T03:04:05+2", std::nullopt},
        ParseCase{"2026-01-02T03:04:05+25:00", std::nullopt},
        ParseCase{"2026-01-02T03:04:05Z trailing", std::nullopt}, ParseCase{"2026-1-2", std::nullopt},
        ParseCase{"2026-01-02T", std::nullopt}, ParseCase{"2026-01-02Z", std::nullopt},
        ParseCase{"02/01/2026 03:04:05", std::nullopt},
        // Outside the clock's range: rejected rather than wrapped around.
        ParseCase{"0001-01-01T00:00:00Z", std::nullopt}, ParseCase{"9999-12-31T23:59:59Z", std::nullopt}));

TEST(TimeStamp, FormatsSevenFractionDigitsInUtc) {
    EXPECT_EQ(TimeStamp::FormatRoundTrip(Utc(2026, 1, 2, 3, 4, 5, 1'234'567)),
              "2026-01-02T03:04:05.1234567Z");
    EXPECT_EQ(TimeStamp::FormatRoundTrip(Utc(2026, 1, 2)), "2026-01-02T00:00:00.0000000Z");
    EXPECT_EQ(TimeStamp::FormatRoundTrip(TimePoint{}), "1970-01-01T00:00:00.0000000Z");
    // One tick before the epoch belongs to the previous day. The split into days and fraction has
    // to round down, since rounding toward zero would go wrong for times before 1970.
    EXPECT_EQ(TimeStamp::FormatRoundTrip(TimePoint{} - nanoseconds{100}), "1969-12-31T23:59:59.9999999Z");
    // Nanoseconds below one tick are dropped, not rounded up.
    EXPECT_EQ(TimeStamp::FormatRoundTrip(Utc(2026, 1, 2) + nanoseconds{199}), "2026-01-02T00:00:00.0000001Z");
}

TEST(TimeStamp, RoundTripKeepsEveryTick) {
    // The samples include a leap day, a time before 1970 with a single tick, and a date one day
    // short of where a signed 64-bit nanosecond clock ends, in April 2262.
    for (TimePoint t : {Utc(2026, 1, 2, 3, 4, 5, 1'234'567), Utc(2000, 2, 29, 23, 59, 59, 9'999'999),
                        Utc(1970, 1, 1), Utc(1950, 6, 15, 12, 0, 0, 1), Utc(2262, 4, 10, 0, 0, 0, 42)}) {
        std::string text = TimeStamp::FormatRoundTrip(t);
        auto back = TimeStamp::TryParseUtc(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, t) << text;
    }
}

TEST(TimeStamp, ParseUtcThrowsForRejectedTexts) {
    EXPECT_EQ(TimeStamp::ParseUtc("2026-01-02T03:04:05Z"), Utc(2026, 1, 2, 3, 4, 5));
    EXPECT_THROW(TimeStamp::ParseUtc(""), std::invalid_argument);
    EXPECT_THROW(TimeStamp::ParseUtc("not a time"), std::invalid_argument);
    // A long garbage text is cut in the message.
    try {
        // The text alone has 1000 characters, so a message under 200 shows that it was shortened.
        TimeStamp::ParseUtc(std::string(1000, 'x'));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

TEST(TimeStamp, TicksCountFromYearOne) {
    EXPECT_EQ(TimeStamp::ToTicks(TimePoint{}), TimeStamp::UnixEpochTicks);
    // 739'617 days lie between 1 January of year 1 and this date, and each has 864'000'000'000
    // ticks.
    EXPECT_EQ(TimeStamp::ToTicks(Utc(2026, 1, 2)), 639'029'088'000'000'000);
    // The result is an optional, so an empty one would fail this comparison instead of being
    // dereferenced.
    EXPECT_EQ(TimeStamp::FromTicks(639'029'088'000'000'000), Utc(2026, 1, 2));
    EXPECT_EQ(TimeStamp::FromTicks(TimeStamp::ToTicks(Utc(2026, 1, 2, 3, 4, 5, 7))),
              Utc(2026, 1, 2, 3, 4, 5, 7));
    // Tick 0 is the start of year one, which the parser also refuses as outside the clock's range.
    // The two extreme values check that shifting to the Unix epoch and scaling to nanoseconds do
    // not overflow into a plausible time.
    EXPECT_FALSE(TimeStamp::FromTicks(0).has_value());
    EXPECT_FALSE(TimeStamp::FromTicks(std::numeric_limits<std::int64_t>::max()).has_value());
    EXPECT_FALSE(TimeStamp::FromTicks(std::numeric_limits<std::int64_t>::min()).has_value());
}

}  // namespace
}  // namespace trelvik
