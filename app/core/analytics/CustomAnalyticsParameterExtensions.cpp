/*
 * Converts event parameters for the analytics service and into name and text pairs, leaving out
 * null ones in both. The service's text limit counts UTF-16 code units while the strings are read
 * as UTF-8, so NextCharacter decodes one character at a time. Measuring and cutting both walk the
 * text with it and therefore agree on every character's size. Only the service conversion cuts
 * long texts; the dictionary keeps them whole.
 */
#include "app/core/analytics/CustomAnalyticsParameterExtensions.h"

#include <algorithm>
#include <stdexcept>

#include "app/core/logging/ChannelLoggers.h"

namespace trelvik {

namespace {

struct Character {
    std::size_t bytes;  // UTF-8 bytes it takes
    std::size_t units;  // UTF-16 code units it takes
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character that starts at `at`. A malformed sequence is taken one byte
// at a time, one unit each.
Character NextCharacter(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) return {1, 1};
    // 0xC0 and 0xC1 could only start overlong forms, so they are left out here and the overlong
    // check below needs no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return {1, 1};
    }
    // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
    // below from reading past it.
    if (at + length > text.size()) return {1, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return {1, 1};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // E0 80 80 decodes to 0, which needs no three bytes, and ED A0 80 to the surrogate 0xD800;
    // both are refused and taken byte by byte.
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return {1, 1};
    // Code points from 0x10000 up need a surrogate pair in UTF-16: F0 9F 98 80 takes four bytes
    // and two units.
    return {length, codePoint >= 0x10000 ? std::size_t{2} : std::size_t{1}};
}

}  // namespace

std::size_t CustomAnalyticsParameterExtensions::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto character = NextCharacter(text, at);
        at += character.bytes;
        units += character.units;
    }
    return units;
}

std::string CustomAnalyticsParameterExtensions::TruncateUtf16(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto character = NextCharacter(text, at);
        // A character that does not fit whole is dropped, so the result can be one unit short:
        // with 99 of 100 units used, a two-unit character ends the cut at 99.
        if (units + character.units > maxUnits) break;
        units += character.units;
        at += character.bytes;
    }
    return std::string(text.substr(0, at));
}

kits::AnalyticsParameter CustomAnalyticsParameterExtensions::ToAnalyticsServiceParameter(
    const CustomAnalyticsParameter& parameter) {
    const auto& value = parameter.parameterValue();
    switch (parameter.parameterType()) {
        case ParameterType::Double:
            if (const auto* number = std::get_if<double>(&value)) return {parameter.parameterName(), *number};
            break;
        case ParameterType::Long:
            if (const auto* number = std::get_if<std::int64_t>(&value)) return {parameter.parameterName(), *number};
            break;
        case ParameterType::String:
            if (const auto* text = std::get_if<std::string>(&value)) {
                // A text exactly at the limit passes unchanged.
                if (Utf16Length(*text) <= kMaxStringValueLength) return {parameter.parameterName(), *text};
                std::string cut = TruncateUtf16(*text, kMaxStringValueLength);
                // The lambda holds its own copy of the cut text, since the original is moved into
                // the result afterwards.
                AnalyticsLogger::Log(
                    [name = parameter.parameterName(), cut] {
                        return "Parameter " + name + " is longer than 100 characters and was cut to: " + cut;
                    },
                    LogSeverity::Error);
                return {parameter.parameterName(), std::move(cut)};
            }
            break;
    }
    // Reached only if the type tag and the held value disagree.
    throw std::invalid_argument("Parameter value type not supported");
}

std::vector<kits::AnalyticsParameter> CustomAnalyticsParameterExtensions::ToAnalyticsServiceParameters(
    const std::vector<CustomAnalyticsParameter>& parameters) {
    std::vector<kits::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& parameter : parameters)
        if (!parameter.IsNull()) converted.push_back(ToAnalyticsServiceParameter(parameter));
    return converted;
}

CustomAnalyticsParameterExtensions::StringDictionary CustomAnalyticsParameterExtensions::ToStringDictionary(
    const std::vector<CustomAnalyticsParameter>& parameters) {
    StringDictionary dictionary;
    for (const auto& parameter : parameters) {
        if (parameter.IsNull()) continue;
        // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives
        // a=3, b=2.
        auto it = std::find_if(dictionary.begin(), dictionary.end(),
                               [&](const auto& entry) { return entry.first == parameter.parameterName(); });
        if (it != dictionary.end())
            it->second = parameter.ValueText();
        else
            dictionary.emplace_back(parameter.parameterName(), parameter.ValueText());
    }
    return dictionary;
}

}  // namespace trelvik
