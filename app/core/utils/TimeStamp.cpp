#include "app/core/utils/TimeStamp.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace trelvik {

namespace {

using namespace std::chrono;

using Ticks = duration<std::int64_t, std::ratio<1, TimeStamp::TicksPerSecond>>;

constexpr std::int64_t kNanosPerTick = 100;
static_assert(std::ratio_less_equal_v<system_clock::period, std::ratio<1, TimeStamp::TicksPerSecond>>,
              "the system clock must be at least as fine as 100 ns");

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits at `pos`; advances on success.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    if (pos + static_cast<std::size_t>(count) > text.size()) {
        return false;
    }
    int result = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + static_cast<std::size_t>(i)];
        if (!IsDigit(c)) {
            return false;
        }
        result = result * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    value = result;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Converts ticks since the Unix epoch to a clock value when it fits.
std::optional<TimeStamp::TimePoint> FromUnixTicks(std::int64_t unixTicks) {
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / kNanosPerTick;
    if (unixTicks > limit || unixTicks < -limit) {
        return std::nullopt;
    }
    auto asClock = duration_cast<system_clock::duration>(Ticks{unixTicks});
    return TimeStamp::TimePoint{asClock};
}

}  // namespace

std::string TimeStamp::FormatRoundTrip(TimePoint time) {
    auto ticks = floor<Ticks>(time.time_since_epoch());
    auto day = floor<days>(ticks);
    auto sinceMidnight = ticks - day;
    year_month_day date{sys_days{day}};
    hh_mm_ss<Ticks> clock{sinceMidnight};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
                  static_cast<long long>(clock.subseconds().count()));
    return buffer;
}

std::optional<TimeStamp::TimePoint> TimeStamp::TryParseUtc(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }

    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0;
    if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, d)) {
        return std::nullopt;
    }
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    // Days since the Unix epoch; years 0000..9999 keep every sum below well within 64 bits.
    std::int64_t unixTicks =
        static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * TicksPerDay;

    if (pos == text.size()) {
        return FromUnixTicks(unixTicks);
    }
    if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') {
        return std::nullopt;
    }
    ++pos;

    int h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi)) {
        return std::nullopt;
    }
    if (Expect(text, pos, ':')) {
        if (!ReadDigits(text, pos, 2, s)) {
            return std::nullopt;
        }
        if (Expect(text, pos, '.')) {
            std::int64_t fraction = 0;
            int digits = 0;
            while (pos < text.size() && IsDigit(text[pos])) {
                if (digits < 7) {
                    fraction = fraction * 10 + (text[pos] - '0');
                }
                ++digits;
                ++pos;
            }
            if (digits == 0) {
                return std::nullopt;
            }
            for (int i = digits; i < 7; ++i) {
                fraction *= 10;
            }
            unixTicks += fraction;
        }
    }
    if (h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    unixTicks += ((static_cast<std::int64_t>(h) * 60 + mi) * 60 + s) * TicksPerSecond;

    if (pos < text.size()) {
        char zone = text[pos++];
        if (zone == 'Z' || zone == 'z') {
            // UTC
        } else if (zone == '+' || zone == '-') {
            int oh = 0, om = 0;
            if (!ReadDigits(text, pos, 2, oh)) {
                return std::nullopt;
            }
            Expect(text, pos, ':');
            if (!ReadDigits(text, pos, 2, om) || oh > 23 || om > 59) {
                return std::nullopt;
            }
            std::int64_t offset = (static_cast<std::int64_t>(oh) * 60 + om) * 60 * TicksPerSecond;
            // Local time = UTC + offset, so UTC = local - offset.
            unixTicks += zone == '+' ? -offset : offset;
        } else {
            return std::nullopt;
        }
        if (pos != text.size()) {
            return std::nullopt;
        }
    }
    return FromUnixTicks(unixTicks);
}

TimeStamp::TimePoint TimeStamp::ParseUtc(std::string_view text) {
    if (auto parsed = TryParseUtc(text)) {
        return *parsed;
    }
    constexpr std::size_t kShown = 64;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) {
        shown += "...";
    }
    throw std::invalid_argument("not a valid UTC time stamp: \"" + shown + "\"");
}

std::int64_t TimeStamp::ToTicks(TimePoint time) {
    return floor<Ticks>(time.time_since_epoch()).count() + UnixEpochTicks;
}

std::optional<TimeStamp::TimePoint> TimeStamp::FromTicks(std::int64_t ticks) {
    // Ticks below the Unix epoch are far outside the clock's range in any case,
    // so the subtraction cannot overflow.
    if (ticks < std::numeric_limits<std::int64_t>::min() + UnixEpochTicks) {
        return std::nullopt;
    }
    return FromUnixTicks(ticks - UnixEpochTicks);
}

}  // namespace trelvik
