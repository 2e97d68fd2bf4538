/*
 * Checks the time helpers against clocks that the tests replace. TimeUtility keeps a server source
 * and a device source in static state shared by the whole process; a test installs lambdas there
 * and calls the helpers, and the fixture's teardown takes the lambdas out again. Expected moments
 * are written as text and read by TimeStamp::ParseUtc, so a change in that parser shows up here
 * too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>

#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"

namespace trelvik {
namespace {

using namespace std::chrono;
using TimePoint = TimeUtility::TimePoint;

TimePoint At(const char* text) {
    return TimeStamp::ParseUtc(text);
}

class TimeUtilityTest : public ::testing::Test {
protected:
    // The sources outlive the fixture. Without this reset a frozen clock would leak into the next
    // test, and the system clock check would fail.
    void TearDown() override {
        TimeUtility::SetServerTimeSource({});
        TimeUtility::SetDeviceUtcNowSource({});
    }
    // The moment is captured by value, so server time stands still and the comparisons at the
    // boundary are exact.
    void SetServerNow(TimePoint now) {
        TimeUtility::SetServerTimeSource([now] { return now; });
    }
};

TEST_F(TimeUtilityTest, DeviceTimeDefaultsToTheSystemClock) {
    // The reading has to fall between two readings of the same clock, which avoids any tolerance.
    TimePoint before = system_clock::now();
    TimePoint now = TimeUtility::DeviceUtcNow();
    TimePoint after = system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(TimeUtilityTest, ServerTimeFollowsTheInstalledSources) {
    TimePoint device = At("2026-01-02T03:04:05Z");
    TimeUtility::SetDeviceUtcNowSource([device] { return device; });
    // Without a server source, server time is the device's time.
    EXPECT_EQ(TimeUtility::GetServerTime(), device);

    // A server source as the backend client installs it: device time plus an offset.
    TimeUtility::SetServerTimeSource([] { return TimeUtility::DeviceUtcNow() + minutes{90}; });
    // The source reads the device clock at each call: 03:04:05 plus 90 minutes is 04:34:05.
    EXPECT_EQ(TimeUtility::GetServerTime(), At("2026-01-02T04:34:05Z"));

    TimeUtility::SetServerTimeSource({});
    EXPECT_EQ(TimeUtility::GetServerTime(), device);
}

TEST_F(TimeUtilityTest, ExpiryRemainingAndWindowAgainstServerTime) {
    TimePoint now = At("2026-01-02T12:00:00Z");
    SetServerNow(now);
    // With the device at 1970, a helper that read it would call none of these times expired and
    // give decades as the remaining time.
    TimeUtility::SetDeviceUtcNowSource([] { return TimePoint{}; });  // must not be used

    // The expiry moment itself already counts as expired; 100 ns later does not.
    EXPECT_TRUE(TimeUtility::IsExpired(now));
    EXPECT_TRUE(TimeUtility::IsExpired(now - nanoseconds{100}));
    EXPECT_FALSE(TimeUtility::IsExpired(now + nanoseconds{100}));

    EXPECT_EQ(TimeUtility::GetTimeRemaining(now + hours{2}), hours{2});
    // A past expiry gives a negative duration; it is not cut off at zero.
    EXPECT_EQ(TimeUtility::GetTimeRemaining(now - seconds{5}), -seconds{5});

    // A window of zero length still contains its moment, so both ends are inclusive.
    EXPECT_TRUE(TimeUtility::IsInTimeWindow(now, now));
    EXPECT_TRUE(TimeUtility::IsInTimeWindow(now - hours{1}, now + hours{1}));
    EXPECT_FALSE(TimeUtility::IsInTimeWindow(now + seconds{1}, now + hours{1}));
    EXPECT_FALSE(TimeUtility::IsInTimeWindow(now - hours{1}, now - seconds{1}));

    EXPECT_EQ(TimeExtensions::GetTimeRemaining(now + hours{2}), hours{2});
    EXPECT_TRUE(TimeExtensions::IsExpired(now));
}

TEST_F(TimeUtilityTest, UnixSecondsConvertBothWays) {
    EXPECT_EQ(TimeUtility::FromUnixTimestamp(0), TimePoint{});
    EXPECT_EQ(TimeUtility::FromUnixTimestamp(1767312000), At("2026-01-02T00:00:00Z"));
    EXPECT_EQ(TimeExtensions::ToUtcDateTime(-86400), At("1969-12-31T00:00:00Z"));
    EXPECT_EQ(DateTimeExtensions::ToDateTime(1767312000), At("2026-01-02T00:00:00Z"));
    // Beyond the clock's range: clamped, not wrapped around.
    EXPECT_EQ(TimeUtility::FromUnixTimestamp(std::numeric_limits<std::int64_t>::max()), TimePoint::max());
    // A 64-bit nanosecond clock reaches about 292 years either side of 1970, so multiplying these
    // seconds would overflow.
    EXPECT_EQ(TimeUtility::FromUnixTimestamp(std::numeric_limits<std::int64_t>::min()), TimePoint::min());

    // The fraction is dropped, not rounded: .9 stays in the same second.
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(At("2026-01-02T00:00:00.9Z")), 1767312000);
    EXPECT_EQ(DateTimeExtensions::ToTimestampAsInt(At("2026-01-02T00:00:00Z")), 1767312000);
    // Whole seconds towards zero before 1970 too.
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(TimePoint{} - milliseconds{1500}), -1);
    // The zero and the minimum time give 0.
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(TimePoint{}), 0);
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(TimePoint::min()), 0);
    EXPECT_EQ(DateTimeExtensions::ToTimestampAsInt(TimePoint::min()), 0);
    // After 2038 the 32-bit form keeps the low 32 bits.
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(At("2040-01-01T00:00:00Z")), 2208988800);
    // 2208988800 - 4294967296 = -2085978496.
    EXPECT_EQ(DateTimeExtensions::ToTimestampAsInt(At("2040-01-01T00:00:00Z")), -2085978496);
}

TEST_F(TimeUtilityTest, ParseUtcTimestampRaisesOnBadInput) {
    EXPECT_EQ(TimeUtility::ParseUtcTimestamp("2026-01-02T03:04:05.5+01:00"), At("2026-01-02T02:04:05.5Z"));
    // Written out instead of EXPECT_THROW because the message has to name the parameter as well.
    try {
        TimeUtility::ParseUtcTimestamp("");
        FAIL() << "no exception for an empty text";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("utcTimestamp"), std::string::npos);
    }
    EXPECT_THROW(TimeUtility::ParseUtcTimestamp("yesterday"), std::invalid_argument);
}

TEST_F(TimeUtilityTest, TryParseUtcTimestampGivesTheZeroTimeOnFailure) {
    TimePoint time = At("2000-01-01T00:00:00Z");
    EXPECT_TRUE(TimeUtility::TryParseUtcTimestamp("2026-01-02 03:04:05", time));
    EXPECT_EQ(time, At("2026-01-02T03:04:05Z"));
    // The list holds a well-formed date that does not exist and an offset sign without digits. The
    // time is set to 2000 before each try, so a zero afterwards proves that the failed call wrote
    // it.
    for (const char* bad : {"", "garbage", "2026-02-30", "2026-01-02T03:04:05+"}) {
        time = At("2000-01-01T00:00:00Z");
        EXPECT_FALSE(TimeUtility::TryParseUtcTimestamp(bad, time)) << bad;
        EXPECT_EQ(time, TimePoint{}) << bad;
    }
}

}  // namespace
}  // namespace trelvik
