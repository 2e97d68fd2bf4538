#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a texture's picture came in.
enum class TextureFormat { PNG, JPEG };

// A picture the headless engine holds: its name (a raw image showing it reads
// "Image <name>" on the screen text), its pixel size and its format. No pixels
// are kept: a PNG or JPEG is read for its header only.
class Texture {
public:
    Texture(std::string name, int width, int height, TextureFormat format)
        : _name(std::move(name)), _width(width), _height(height), _format(format) {}

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }

    // The picture in the bytes (a PNG with its IHDR header, or a JPEG with a
    // frame header), named so; null when the bytes are neither or their size
    // is zero or beyond 65535 pixels a side.
    static std::shared_ptr<Texture> LoadImage(std::string name, const std::vector<std::uint8_t>& bytes);

    // The texture as a PNG file of its size (signature, header, one empty
    // compressed data chunk and the end chunk), which LoadImage reads back.
    std::vector<std::uint8_t> EncodeToPNG() const;

    static constexpr int kMaxSide = 65535;

private:
    std::string _name;
    int _width;
    int _height;
    TextureFormat _format;
};

}  // namespace engine
