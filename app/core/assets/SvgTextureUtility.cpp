/*
 * Recognizes SVG data, reads its proportions from the opening tag and turns them into a pixel
 * size. ParseSvgDimensions cuts the tag out with OpeningSvgTag, tries the viewBox, then the width
 * and height attributes, and falls back to 1 by 1; RenderSize scales that result to a target. The
 * scanners work on string views into the caller's text, so that text must outlive the views. No
 * state is kept between calls.
 */
#include "app/core/assets/SvgTextureUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "app/core/logging/ChannelLoggers.h"

namespace trelvik {

namespace {

// The cast matters because tolower is undefined for negative values, which bytes above 127 become
// where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool EqualsIgnoringCaseAt(std::string_view text, std::size_t at, std::string_view word) {
    // The first test keeps the unsigned subtraction in the second from wrapping around.
    if (at > text.size() || text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != Lower(word[i])) return false;
    return true;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view word, std::size_t from = 0) {
    for (std::size_t at = from; at + word.size() <= text.size(); ++at)
        if (EqualsIgnoringCaseAt(text, at, word)) return at;
    return std::string_view::npos;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// A float of the whole segment, in the invariant form ("12.5", "1e3").
std::optional<float> ParseFloat(std::string_view segment) {
    // from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!segment.empty() && segment.front() == '+') segment.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), value);
    // The number must fill the segment, so "100px" is refused. The finite check stops "inf" and
    // "nan", which from_chars would accept.
    if (error != std::errc() || end != segment.data() + segment.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The value of `viewBox = "..."` (or '...'): the text up to the next quote of
// either kind, at least one character. Each occurrence of the name is tried.
std::optional<std::string_view> ViewBoxValue(std::string_view tag) {
    for (std::size_t at = FindIgnoringCase(tag, "viewbox"); at != std::string_view::npos;
         at = FindIgnoringCase(tag, "viewbox", at + 1)) {
        // 7 is the length of "viewbox".
        std::size_t i = SkipBlanks(tag, at + 7);
        if (i >= tag.size() || tag[i] != '=') continue;
        i = SkipBlanks(tag, i + 1);
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t start = i + 1;
        const std::size_t end = tag.find_first_of("\"'", start);
        if (end == std::string_view::npos || end == start) continue;
        return tag.substr(start, end - start);
    }
    return std::nullopt;
}

std::optional<SvgTextureUtility::Size> FromViewBox(std::string_view tag) {
    auto value = ViewBoxValue(tag);
    if (!value) return std::nullopt;
    std::vector<std::string_view> segments;
    std::size_t at = 0;
    while (at < value->size()) {
        const std::size_t end = value->find_first_of(" ,", at);
        const std::size_t stop = end == std::string_view::npos ? value->size() : end;
        // Empty pieces are skipped, so "0, 0, 24, 12" gives four segments even though a comma and
        // a space stand together.
        if (stop > at) segments.push_back(value->substr(at, stop - at));
        at = stop + 1;
    }
    if (segments.size() < 4) return std::nullopt;
    auto width = ParseFloat(segments[2]);
    auto height = ParseFloat(segments[3]);
    // A zero or negative side counts as no viewBox, which lets ParseSvgDimensions go on to the
    // attributes.
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return SvgTextureUtility::Size{*width, *height};
}

// The number of the first ` name = "123.5` (a blank before the name, a quote
// before the digits); none when there is none.
std::optional<float> NumberAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = FindIgnoringCase(tag, name); at != std::string_view::npos;
         at = FindIgnoringCase(tag, name, at + 1)) {
        // The blank before the name keeps "stroke-width" from being taken for "width".
        if (at == 0 || !IsBlank(tag[at - 1])) continue;
        std::size_t i = SkipBlanks(tag, at + name.size());
        if (i >= tag.size() || tag[i] != '=') continue;
        i = SkipBlanks(tag, i + 1);
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t start = ++i;
        while (i < tag.size() && std::isdigit(static_cast<unsigned char>(tag[i]))) ++i;
        if (i == start) continue;
        // The point is taken only with a digit after it: "12.5px" gives 12.5 and "12." gives 12.
        // Whatever follows the number, such as a unit, is ignored.
        if (i + 1 < tag.size() && tag[i] == '.' && std::isdigit(static_cast<unsigned char>(tag[i + 1]))) {
            ++i;
            while (i < tag.size() && std::isdigit(static_cast<unsigned char>(tag[i]))) ++i;
        }
        return ParseFloat(tag.substr(start, i - start));
    }
    return std::nullopt;
}

}  // namespace

bool SvgTextureUtility::IsSvgContent(std::string_view contentType, const std::vector<std::uint8_t>& bytes) {
    if (contentType.find("image/svg") != std::string_view::npos || contentType.find("svg+xml") != std::string_view::npos)
        return true;
    if (bytes.size() <= 5) return false;
    // Copies at most 100 bytes, however large the body is, and the minimum keeps a shorter one
    // from being read past its end.
    const std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 100)));
    const std::string_view text = std::string_view(head).substr(SkipBlanks(head, 0));
    if (EqualsIgnoringCaseAt(text, 0, "<svg")) return true;
    // An XML declaration can open any XML document, so it counts only together with an svg tag.
    return EqualsIgnoringCaseAt(text, 0, "<?xml") && FindIgnoringCase(text, "<svg") != std::string_view::npos;
}

std::optional<std::string_view> SvgTextureUtility::OpeningSvgTag(std::string_view text) {
    for (std::size_t at = FindIgnoringCase(text, "<svg"); at != std::string_view::npos;
         at = FindIgnoringCase(text, "<svg", at + 1)) {
        // "<svg" followed by the end of its name: not "<svgfoo".
        const std::size_t after = at + 4;
        if (after < text.size() && !IsBlank(text[after]) && text[after] != '>' && text[after] != '/') continue;
        const std::size_t end = text.find('>', after);
        // The added 1 keeps the closing bracket in the view.
        return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at + 1);
    }
    return std::nullopt;
}

SvgTextureUtility::Size SvgTextureUtility::ParseSvgDimensions(std::string_view text) {
    try {
        auto tag = OpeningSvgTag(text);
        if (!tag) return {};
        // The viewBox wins over the attributes: with viewBox="0 0 24 12" width="100" height="100"
        // the result is 24 by 12.
        if (auto size = FromViewBox(*tag)) return *size;
        auto width = NumberAttribute(*tag, "width");
        auto height = NumberAttribute(*tag, "height");
        if (width && height && *width > 0 && *height > 0) return {*width, *height};
        return {};
    } catch (const std::exception& e) {
        AssetManagementLogger::Log([message = std::string(e.what())] { return "Failed to parse SVG dimensions: " + message; },
                                   LogSeverity::Warning);
        return {};
    }
}

// The height must not be zero; ParseSvgDimensions returns only positive sides. For a target of
// 512, 24 by 12 has aspect 2 and gives 512 by 256, while 10 by 40 has aspect 0.25 and gives 128 by
// 512.
SvgTextureUtility::PixelSize SvgTextureUtility::RenderSize(Size svgSize, int target) {
    const double aspect = static_cast<double>(svgSize.width) / static_cast<double>(svgSize.height);
    // A very flat image would round down to nothing: 1000 by 1 at 512 gives 0.512, floored to 0,
    // so the minimum makes it 1.
    if (aspect >= 1) return {target, std::max(1, static_cast<int>(std::floor(target / aspect)))};
    return {std::max(1, static_cast<int>(std::floor(target * aspect))), target};
}

}  // namespace trelvik
