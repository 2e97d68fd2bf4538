#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace trelvik {

// Reading SVG images for the texture cache: whether an answer is SVG, the
// size its opening <svg ...> tag gives, and the size it is rendered at. The
// tag is read by a small scanner of our own, never by a regular expression
// over the whole file (libstdc++'s std::regex recurses on long input).
class SvgTextureUtility {
public:
    struct Size {
        float width = 1;
        float height = 1;
        bool operator==(const Size&) const = default;
    };
    struct PixelSize {
        int width = 1;
        int height = 1;
        bool operator==(const PixelSize&) const = default;
    };

    // SVG when the content type names it ("image/svg", "svg+xml"); otherwise,
    // for more than 5 bytes, when the first 100 of them, as text without its
    // leading white space, start with "<svg", or start with "<?xml" and hold
    // "<svg" (case ignored).
    static bool IsSvgContent(std::string_view contentType, const std::vector<std::uint8_t>& bytes);

    // The opening <svg ...> tag of the text, from "<" to ">" (or to the end
    // when it is not closed); none when there is none.
    static std::optional<std::string_view> OpeningSvgTag(std::string_view text);

    // The width and height of the SVG: the viewBox's third and fourth numbers
    // when both are above 0, else the width and height attributes when both
    // are above 0, else 1 by 1. Only the opening tag is read.
    static Size ParseSvgDimensions(std::string_view text);

    // The size an SVG of that size is rendered at: the longer side becomes
    // `target` and the other keeps the aspect (at least 1).
    static PixelSize RenderSize(Size svgSize, int target);
};

}  // namespace trelvik
