#include "app/records/backend/Response_Payout.h"

#include <cctype>

#include "app/records/backend/RecordJson.h"
#include "app/records/backend/ResponsePayoutConverter.h"

namespace trelvik {

void to_json(nlohmann::json& j, const Response_Payout& record) { j = ResponsePayoutConverter::Write(record); }

void from_json(const nlohmann::json& j, Response_Payout& record) { ResponsePayoutConverter::Read(j, record); }

std::optional<std::chrono::system_clock::time_point> Response_Payout::CreatedAt() const {
    if (!_createdAt.parsed) {
        _createdAt.value = ParseBackendUtcTimestamp(created_at);
        _createdAt.parsed = true;
    }
    return _createdAt.value;
}

const PayoutProviderBase* Response_Payout::GetPayoutOption(const PayoutOptionLookup& lookup) const {
    if (sponsored_payout_option) {
        return &*sponsored_payout_option;
    }
    if (non_sponsored_payout_option) {
        return &*non_sponsored_payout_option;
    }
    if (voucher_reward) {
        return nullptr;
    }
    if (!lookup) {
        return nullptr;
    }
    return lookup(payout_option_id);
}

namespace {

// Reads exactly `count` digits at text[pos...]; false when they are not all digits.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> ParseBackendUtcTimestamp(std::string_view text) {
    using namespace std::chrono;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't') ||
        !ReadDigits(text, 11, 2, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::size_t pos = 19;
    nanoseconds fraction{0};
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t digits = 0;
        std::int64_t value = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            if (digits < 9) {
                value = value * 10 + (text[pos] - '0');
            }
            ++digits;
            ++pos;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        for (std::size_t d = digits; d < 9; ++d) {
            value *= 10;
        }
        fraction = nanoseconds{value};
    }
    minutes offset{0};
    if (pos < text.size()) {
        const char zone = text[pos];
        if ((zone == 'Z' || zone == 'z') && pos + 1 == text.size()) {
            // UTC
        } else if ((zone == '+' || zone == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
            int offsetHours = 0, offsetMinutes = 0;
            if (!ReadDigits(text, pos + 1, 2, offsetHours) || !ReadDigits(text, pos + 4, 2, offsetMinutes) ||
                offsetHours > 23 || offsetMinutes > 59) {
                return std::nullopt;
            }
            offset = hours{offsetHours} + minutes{offsetMinutes};
            if (zone == '-') {
                offset = -offset;
            }
        } else {
            return std::nullopt;
        }
    }
    const sys_time<nanoseconds> moment =
        sys_days{date} + hours{hour} + minutes{minute} + seconds{second} + fraction - offset;
    return time_point_cast<system_clock::duration>(moment);
}

}  // namespace trelvik
