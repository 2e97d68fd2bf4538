#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace trelvik {

// Time against the server-synchronised clock.
//
// Two sources feed it, both replaceable:
// - the device's UTC clock (by default std::chrono::system_clock; the engine
//   installs its clock, virtual in tests, through SetDeviceUtcNowSource);
// - the server time (installed by the backend client: the device time
//   corrected by the offset the status answer gave). Until it is installed,
//   GetServerTime is the device's UTC time.
// A server-time source must not call GetServerTime itself; it reads
// DeviceUtcNow and adds its offset.
struct TimeUtility {
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;
    using Source = std::function<TimePoint()>;

    // An empty function restores the default.
    static void SetDeviceUtcNowSource(Source source);
    static void SetServerTimeSource(Source source);

    static TimePoint DeviceUtcNow();
    static TimePoint GetServerTime();

    // The UTC moment of a Unix time in seconds; values beyond the clock's
    // range (about the years 1677 .. 2262) are clamped to its ends.
    static TimePoint FromUnixTimestamp(std::int64_t seconds);

    // time <= server time.
    static bool IsExpired(TimePoint time);
    // time - server time; negative once passed.
    static Duration GetTimeRemaining(TimePoint time);
    // start <= server time <= end.
    static bool IsInTimeWindow(TimePoint start, TimePoint end);

    // An ISO-8601 time stamp as UTC (a text without zone is UTC; see
    // TimeStamp::TryParseUtc for the accepted forms). Throws
    // std::invalid_argument naming "utcTimestamp" for an empty text and
    // std::invalid_argument for a malformed one.
    static TimePoint ParseUtcTimestamp(std::string_view utcTimestamp);
    // The same without exceptions: false, and the zero time (the Unix epoch),
    // for an empty or malformed text.
    static bool TryParseUtcTimestamp(std::string_view utcTimestamp, TimePoint& time);
};

// Forwarding forms of TimeUtility.
struct TimeExtensions {
    static TimeUtility::TimePoint ToUtcDateTime(std::int64_t unixSeconds) {
        return TimeUtility::FromUnixTimestamp(unixSeconds);
    }
    static bool IsExpired(TimeUtility::TimePoint time) { return TimeUtility::IsExpired(time); }
    static TimeUtility::Duration GetTimeRemaining(TimeUtility::TimePoint time) {
        return TimeUtility::GetTimeRemaining(time);
    }
    static bool IsInTimeWindow(TimeUtility::TimePoint start, TimeUtility::TimePoint end) {
        return TimeUtility::IsInTimeWindow(start, end);
    }
};

// Unix seconds of UTC moments.
struct DateTimeExtensions {
    // 0 for the zero time (the clock's epoch) and the minimum time; otherwise
    // the whole seconds since 1970-01-01T00:00:00Z (towards zero), and for
    // ToTimestampAsInt their low 32 bits.
    static std::int32_t ToTimestampAsInt(TimeUtility::TimePoint time);
    static std::int64_t ToTimestamp(TimeUtility::TimePoint time);
    // 1970-01-01T00:00:00Z plus the seconds (clamped as FromUnixTimestamp).
    static TimeUtility::TimePoint ToDateTime(std::int64_t seconds) {
        return TimeUtility::FromUnixTimestamp(seconds);
    }
};

}  // namespace trelvik
