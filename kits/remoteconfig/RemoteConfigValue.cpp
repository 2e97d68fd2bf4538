/*
 * Reads a configuration text as a boolean, an integer or a finite decimal, and throws with the
 * text in the message when it does not fit as a whole. Nothing is cached, so one value can be read
 * in several forms: "1" is true, 1 and 1.0.
 */
#include "kits/remoteconfig/RemoteConfigValue.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kits {

namespace {

std::string Lower(const std::string& text) {
    std::string lower = text;
    // The cast matters: std::tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

RemoteConfigValueError Unreadable(const std::string& text, const char* form) {
    return RemoteConfigValueError("cannot read \"" + text + "\" as " + form);
}

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
    const std::string lower = Lower(text_);
    if (lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on" || lower == "1")
        return true;
    if (lower.empty() || lower == "false" || lower == "f" || lower == "no" || lower == "n" || lower == "off" ||
        lower == "0")
        return false;
    throw Unreadable(text_, "a boolean");
}

std::int64_t RemoteConfigValue::LongValue() const {
    std::size_t start = 0;
    if (!text_.empty() && (text_[0] == '-' || text_[0] == '+')) start = 1;
    // Catches the empty text and a lone sign.
    if (start == text_.size()) throw Unreadable(text_, "an integer");
    // Checked first because strtoll skips leading spaces and stops quietly at a bad character:
    // "12a" would give 12.
    for (std::size_t i = start; i < text_.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text_[i]))) throw Unreadable(text_, "an integer");
    // strtoll does not clear an old error. "9223372036854775808", one above the maximum, sets
    // ERANGE.
    errno = 0;
    long long value = std::strtoll(text_.c_str(), nullptr, 10);
    if (errno == ERANGE) throw Unreadable(text_, "a 64-bit integer");
    return static_cast<std::int64_t>(value);
}

double RemoteConfigValue::DoubleValue() const {
    if (text_.empty() || std::isspace(static_cast<unsigned char>(text_.front())))
        throw Unreadable(text_, "a number");
    // strtod would accept hexadecimal and read "0x10" as 16.
    if (text_.find_first_of("xX") != std::string::npos) throw Unreadable(text_, "a decimal number");
    char* end = nullptr;
    double value = std::strtod(text_.c_str(), &end);
    // Refuses leftovers such as "1.5 " and also "nan", "inf" and the overflowing "1e999".
    if (end != text_.c_str() + text_.size() || !std::isfinite(value)) throw Unreadable(text_, "a number");
    return value;
}

}  // namespace kits
