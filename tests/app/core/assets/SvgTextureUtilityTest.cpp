/*
 * Checks the static helpers that take an SVG from download to picture: recognising the content,
 * reading its size and choosing the pixels to render. Each test walks through a table, with a
 * trace in the first two to show which text failed. The size read in the second step has the same
 * type as the input of the third.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/assets/SvgTextureUtility.h"
#include "engine/ui/Texture.h"

namespace trelvik {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The content type is enough by itself. Otherwise the start of the body decides, ignoring case and
// leading white space. An XML declaration needs an svg tag after it, and a tag behind 120 spaces
// comes too late to be seen.
TEST(SvgTextureUtilityTest, TellsSvgByContentTypeOrByTheFirstBytes) {
    struct Case {
        const char* contentType;
        std::string body;
        bool svg;
    };
    const auto png = engine::Texture("p", 4, 4, engine::TextureFormat::PNG).EncodeToPNG();
    for (const Case& c : {Case{"image/svg+xml", "", true}, Case{"image/svg", "x", true},
                          Case{"application/svg+xml; charset=utf-8", "", true},
                          Case{"", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", true},
                          Case{"text/plain", "  \n\t<SVG width=\"1\"/>", true},
                          Case{"", "<?xml version=\"1.0\"?><svg/>", true},
                          Case{"", "<?XML version=\"1.0\"?><!-- no picture here -->", false},
                          Case{"", "<svg", false},  // 5 bytes or fewer are never sniffed
                          Case{"", "<svg>", false},
                          Case{"image/png", std::string(png.begin(), png.end()), false},
                          Case{"text/html", "<html><svg></svg></html>", false},
                          Case{"", std::string(120, ' ') + "<svg/>", false}}) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(SvgTextureUtility::IsSvgContent(c.contentType, Bytes(c.body)), c.svg);
    }
}

// A usable viewBox wins over width and height: 20.5 by 10 beats 5 by 5. A negative, non-numeric or
// missing number in it makes the reader fall back to the attributes. Those count as a pair, so a
// zero width with height 40 gives 1 by 1, and stroke-width is not taken for width.
TEST(SvgTextureUtilityTest, ReadsTheSizeFromTheViewBoxElseWidthAndHeightElseOneByOne) {
    struct Case {
        std::string text;
        SvgTextureUtility::Size size;
    };
    for (const Case& c : {
             Case{"<svg viewBox=\"0 0 200 100\">", {200, 100}},
             Case{"<svg viewBox='0,0,200,100'>", {200, 100}},
             Case{"<svg VIEWBOX = \" 0 , 0 , 20.5 , 10 \" width=\"5\" height=\"5\">", {20.5f, 10}},
             Case{"<svg viewBox=\"0 0 -1 100\" width=\"30\" height=\"40\">", {30, 40}},
             Case{"<svg viewBox=\"0 0 abc 100\" width=\"30.5px\" height='40'>", {30.5f, 40}},
             Case{"<svg viewBox=\"0 0 200\" width=\"30\" height=\"40\">", {30, 40}},
             Case{"<svg viewBox=\"\" width=\"30\" height=\"40\">", {30, 40}},
             Case{"<svg stroke-width=\"3\" height=\"40\">", {1, 1}},
             Case{"<svg width=\"0\" height=\"40\">", {1, 1}},
             Case{"<svg>", {1, 1}},
             Case{"no tag at all", {1, 1}},
             Case{"<?xml version=\"1.0\"?>\n<svg\nwidth=\"64\"\nheight=\"32\"><rect width=\"999\" height=\"999\"/></svg>",
                  {64, 32}},
             // Only the opening tag counts: the sizes inside the picture do not.
             Case{"<svg><rect viewBox=\"0 0 9 9\" width=\"9\" height=\"9\"/></svg>", {1, 1}},
             Case{"<svgfoo width=\"9\" height=\"9\"/><svg width=\"3\" height=\"2\">", {3, 2}},
             Case{"<svg width=\"8\" height=\"4\"", {8, 4}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SvgTextureUtility::ParseSvgDimensions(c.text), c.size);
    }
}

// A matcher that recursed once per character would need about a million stack frames here and
// could overflow the stack.
TEST(SvgTextureUtilityTest, ALongFileIsReadWithoutDeepRecursion) {
    // A megabyte inside the opening tag and another after it.
    std::string text = "<svg data-x=\"" + std::string(1 << 20, 'a') + "\" width=\"12\" height=\"6\">";
    text += std::string(1 << 20, '<');
    EXPECT_EQ(SvgTextureUtility::ParseSvgDimensions(text), (SvgTextureUtility::Size{12, 6}));
}

// For 100 by 300 the height becomes 512 and the width 100 * 512 / 300 = 170.67, cut to 170. For
// 10000 by 1 the height would be 0.05, so it is raised to 1 to keep the picture from having no
// pixels.
TEST(SvgTextureUtilityTest, RendersTheLongerSideAtTheTargetAndKeepsTheAspect) {
    struct Case {
        SvgTextureUtility::Size size;
        SvgTextureUtility::PixelSize rendered;
    };
    for (const Case& c : {Case{{200, 100}, {512, 256}}, Case{{100, 300}, {170, 512}}, Case{{1, 1}, {512, 512}},
                          Case{{10000, 1}, {512, 1}}, Case{{1, 10000}, {1, 512}}}) {
        EXPECT_EQ(SvgTextureUtility::RenderSize(c.size, 512), c.rendered);
    }
}

}  // namespace
}  // namespace trelvik
