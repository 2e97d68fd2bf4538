#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trelvik {

// The one place where UTC time stamps are turned into text and back.
//
// Times are std::chrono::system_clock::time_point values (UTC). On this
// platform the clock counts nanoseconds, so the representable range is
// roughly 1677-09-21 .. 2262-04-11; texts outside that range do not parse.
//
// The round-trip form is the one the backend and the stored values use:
//   2026-01-02T03:04:05.1234567Z
// (seven fractional digits, i.e. 100-nanosecond ticks, always UTC).
struct TimeStamp {
    using TimePoint = std::chrono::system_clock::time_point;

    // 100-nanosecond ticks; "ticks" in stored values count these units from
    // 0001-01-01T00:00:00Z (0 conventionally means "never").
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // Ticks from 0001-01-01T00:00:00Z to 1970-01-01T00:00:00Z.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // "yyyy-MM-ddTHH:mm:ss.fffffffZ"; digits below 100 ns are dropped (floor).
    static std::string FormatRoundTrip(TimePoint time);

    // Parses an ISO-8601 time stamp and returns it as UTC. Accepted:
    //   yyyy-MM-dd                         (midnight UTC)
    //   yyyy-MM-dd{T|t| }HH:mm[:ss[.f...]][zone]
    // with any number of fraction digits (digits beyond the seventh are
    // dropped), and zone one of: none (UTC), "Z"/"z", +hh:mm, -hh:mm, +hhmm,
    // -hhmm. Blanks around the text are ignored. Anything else, including an
    // impossible date or time and a moment outside the clock's range, gives
    // an empty result.
    static std::optional<TimePoint> TryParseUtc(std::string_view text);

    // As TryParseUtc, but throws std::invalid_argument for a text it rejects.
    static TimePoint ParseUtc(std::string_view text);

    // 100-ns ticks since 0001-01-01T00:00:00Z (floor).
    static std::int64_t ToTicks(TimePoint time);
    // The moment of the given ticks; empty when the clock cannot hold it
    // (this includes ticks 0, 0001-01-01).
    static std::optional<TimePoint> FromTicks(std::int64_t ticks);
};

}  // namespace trelvik
