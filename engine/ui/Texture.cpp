/*
 * Reads the pixel size out of PNG or JPEG bytes and writes a texture back as a small PNG.
 * LoadImage tries the PNG reader, then the JPEG one, and each returns nothing on a mismatch
 * instead of throwing. Both pass the size through UsableSize before it becomes an int. EncodeToPNG
 * builds its chunks with AppendChunk, which adds the length and checksum. The name is not part of
 * the encoded bytes, so a caller must supply it again when loading.
 */
#include "engine/ui/Texture.h"

#include <array>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct PictureSize {
    int width = 0;
    int height = 0;
};

std::uint32_t ReadBigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) | (std::uint32_t(bytes[at + 2]) << 8) |
           std::uint32_t(bytes[at + 3]);
}

std::uint32_t ReadBigEndian16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t(bytes[at]) << 8) | std::uint32_t(bytes[at + 1]);
}

// Compares while the values are still unsigned, so a huge PNG side is rejected here and cannot
// turn negative in the later cast.
bool UsableSize(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= Texture::kMaxSide && height <= Texture::kMaxSide;
}

// The signature, then the IHDR chunk first: length 13, type, width, height.
std::optional<PictureSize> ReadPngSize(const std::vector<std::uint8_t>& bytes) {
    // Signature, chunk length and type, then 13 bytes of IHDR data: 29 bytes at least, which
    // covers the fixed offsets read below. The chunk's checksum is not compared.
    if (bytes.size() < 8 + 8 + 13) return std::nullopt;
    for (std::size_t i = 0; i < kPngSignature.size(); ++i)
        if (bytes[i] != kPngSignature[i]) return std::nullopt;
    if (ReadBigEndian32(bytes, 8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return std::nullopt;
    const auto width = ReadBigEndian32(bytes, 16);
    const auto height = ReadBigEndian32(bytes, 20);
    if (!UsableSize(width, height)) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// Start of image, then the segments up to the first frame header (SOF0 to
// SOF15 but DHT, JPG and DAC), which holds the height and the width.
std::optional<PictureSize> ReadJpegSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    // Four bytes hold a marker and its length, so both reads below stay in range.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {                  // segments without length
            at += 2;
            continue;
        }
        const std::size_t length = ReadBigEndian16(bytes, at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker and length come one precision byte, then the height at +5 and the
            // width at +7. The last byte read is at + 8, hence the check for at + 9 bytes.
            if (length < 7 || at + 2 + 7 > bytes.size()) return std::nullopt;
            const auto height = ReadBigEndian16(bytes, at + 5);
            const auto width = ReadBigEndian16(bytes, at + 7);
            if (!UsableSize(width, height)) return std::nullopt;
            return PictureSize{static_cast<int>(width), static_cast<int>(height)};
        }
        // The length leaves out the two marker bytes: a segment of length 16 at offset 2 puts the
        // next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// The CRC-32 that PNG chunks use, computed bit by bit without a table. For the four bytes "IEND"
// it gives 0xAE426082.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    AppendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index because the inserts may reallocate the vector.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, whereas the length counts the data
    // alone.
    AppendBigEndian32(out, Crc32(out.data() + typeAt, 4 + data.size()));
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadImage(std::string name, const std::vector<std::uint8_t>& bytes) {
    // The name is moved only in a branch that returns, so it is still intact for the JPEG attempt.
    if (auto png = ReadPngSize(bytes)) return std::make_shared<Texture>(std::move(name), png->width, png->height, TextureFormat::PNG);
    if (auto jpeg = ReadJpegSize(bytes))
        return std::make_shared<Texture>(std::move(name), jpeg->width, jpeg->height, TextureFormat::JPEG);
    return nullptr;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> out(kPngSignature.begin(), kPngSignature.end());
    std::vector<std::uint8_t> header;
    AppendBigEndian32(header, static_cast<std::uint32_t>(_width));
    AppendBigEndian32(header, static_cast<std::uint32_t>(_height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    AppendChunk(out, "IEND", {});
    return out;
}

}  // namespace engine
