/*
 * Keeps two replaceable clock functions in function-local statics and answers the time questions
 * through them. A server-time query falls back from the server source to the device source and
 * then to system_clock, so expiry, remaining time and window checks work before any source is
 * installed. Unix seconds and parsed texts become the same TimePoint type those checks take.
 */
#include "app/core/utils/TimeUtility.h"

#include <stdexcept>
#include <utility>

#include "app/core/utils/TimeStamp.h"

namespace trelvik {

namespace {

TimeUtility::Source& DeviceSource() {
    static TimeUtility::Source source;
    return source;
}

TimeUtility::Source& ServerSource() {
    static TimeUtility::Source source;
    return source;
}

}  // namespace

void TimeUtility::SetDeviceUtcNowSource(Source source) {
    DeviceSource() = std::move(source);
}

void TimeUtility::SetServerTimeSource(Source source) {
    ServerSource() = std::move(source);
}

TimeUtility::TimePoint TimeUtility::DeviceUtcNow() {
    const Source& source = DeviceSource();
    return source ? source() : std::chrono::system_clock::now();
}

TimeUtility::TimePoint TimeUtility::GetServerTime() {
    const Source& source = ServerSource();
    return source ? source() : DeviceUtcNow();
}

TimeUtility::TimePoint TimeUtility::FromUnixTimestamp(std::int64_t seconds) {
    using namespace std::chrono;
    // Whole seconds that fit the clock's duration. With a nanosecond clock that is 9223372036, and
    // converting anything larger would overflow the 64-bit count.
    constexpr std::int64_t limit = duration_cast<std::chrono::seconds>(Duration::max()).count();
    if (seconds > limit) {
        return TimePoint::max();
    }
    if (seconds < -limit) {
        return TimePoint::min();
    }
    return TimePoint{duration_cast<Duration>(std::chrono::seconds{seconds})};
}

bool TimeUtility::IsExpired(TimePoint time) {
    return time <= GetServerTime();
}

TimeUtility::Duration TimeUtility::GetTimeRemaining(TimePoint time) {
    return time - GetServerTime();
}

bool TimeUtility::IsInTimeWindow(TimePoint start, TimePoint end) {
    // Read once, so both bounds are compared with the same moment. A start later than the end
    // never matches.
    TimePoint now = GetServerTime();
    return start <= now && now <= end;
}

TimeUtility::TimePoint TimeUtility::ParseUtcTimestamp(std::string_view utcTimestamp) {
    if (utcTimestamp.empty()) {
        throw std::invalid_argument("utcTimestamp is empty");
    }
    return TimeStamp::ParseUtc(utcTimestamp);
}

bool TimeUtility::TryParseUtcTimestamp(std::string_view utcTimestamp, TimePoint& time) {
    auto parsed = TimeStamp::TryParseUtc(utcTimestamp);
    // The output is written on failure too, so a caller's earlier value doesn't survive.
    time = parsed.value_or(TimePoint{});
    return parsed.has_value();
}

std::int64_t DateTimeExtensions::ToTimestamp(TimeUtility::TimePoint time) {
    // Both values count as "no time"; without this test the minimum would give a large negative
    // number.
    if (time == TimeUtility::TimePoint{} || time == TimeUtility::TimePoint::min()) {
        return 0;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::int32_t DateTimeExtensions::ToTimestampAsInt(TimeUtility::TimePoint time) {
    return static_cast<std::int32_t>(ToTimestamp(time));
}

}  // namespace trelvik
