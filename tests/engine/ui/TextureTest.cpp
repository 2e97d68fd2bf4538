#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Texture.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Start of image, an APP0 segment, a frame header of the marker and end of image.
Bytes Jpeg(int width, int height, std::uint8_t frameMarker = 0xC0) {
    Bytes out{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    out.insert(out.end(), {0xFF, frameMarker, 0, 11, 8, std::uint8_t(height >> 8), std::uint8_t(height & 0xFF),
                           std::uint8_t(width >> 8), std::uint8_t(width & 0xFF), 1, 1, 0x11, 0});
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(TextureTest, ReadsTheSizeOfPngAndJpegHeadersAndRefusesAnythingElse) {
    const Bytes png = Texture("p", 300, 200, TextureFormat::PNG).EncodeToPNG();
    struct Case {
        const char* name;
        Bytes bytes;
        bool decodes;
        int width;
        int height;
        TextureFormat format;
    };
    Bytes pngZeroWidth = Texture("p", 1, 1, TextureFormat::PNG).EncodeToPNG();
    pngZeroWidth[19] = 0;
    Bytes truncatedPng(png.begin(), png.begin() + 20);
    Bytes progressive = Jpeg(640, 480, 0xC2);
    Bytes huffmanOnly = Jpeg(640, 480, 0xC4);  // a table, not a frame
    for (const Case& c : {Case{"png", png, true, 300, 200, TextureFormat::PNG},
                          Case{"jpeg", Jpeg(640, 480), true, 640, 480, TextureFormat::JPEG},
                          Case{"progressive jpeg", progressive, true, 640, 480, TextureFormat::JPEG},
                          Case{"jpeg without a frame", huffmanOnly, false, 0, 0, TextureFormat::PNG},
                          Case{"png of zero width", pngZeroWidth, false, 0, 0, TextureFormat::PNG},
                          Case{"truncated png", truncatedPng, false, 0, 0, TextureFormat::PNG},
                          Case{"html", Of("<html><body>502 Bad Gateway</body></html>"), false, 0, 0, TextureFormat::PNG},
                          Case{"empty", Bytes{}, false, 0, 0, TextureFormat::PNG},
                          Case{"jpeg start only", Bytes{0xFF, 0xD8}, false, 0, 0, TextureFormat::PNG},
                          Case{"jpeg with a short segment", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 1}, false, 0, 0,
                               TextureFormat::PNG}}) {
        SCOPED_TRACE(c.name);
        auto texture = Texture::LoadImage("named", c.bytes);
        ASSERT_EQ(texture != nullptr, c.decodes);
        if (!texture) continue;
        EXPECT_EQ(texture->Name(), "named");
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), c.height);
        EXPECT_EQ(texture->Format(), c.format);
    }
}

TEST(TextureTest, AnEncodedPngReadsBackAtItsSizeWithAValidHeaderChecksum) {
    const Bytes png = Texture("t", 512, 256, TextureFormat::PNG).EncodeToPNG();
    auto again = Texture::LoadImage("again", png);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Width(), 512);
    EXPECT_EQ(again->Height(), 256);
    // The CRC of "IHDR" and its 13 bytes, as every PNG reader checks it.
    const std::uint32_t crc = (std::uint32_t(png[29]) << 24) | (std::uint32_t(png[30]) << 16) |
                              (std::uint32_t(png[31]) << 8) | std::uint32_t(png[32]);
    std::uint32_t expected = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        expected ^= png[i];
        for (int bit = 0; bit < 8; ++bit) expected = (expected >> 1) ^ (0xEDB88320u & (0u - (expected & 1u)));
    }
    EXPECT_EQ(crc, expected ^ 0xFFFFFFFFu);
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

}  // namespace
}  // namespace engine
