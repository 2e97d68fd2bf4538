#pragma once

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Texture.h"

namespace engine {

// A stand-in for a vector-graphics library: it imports an SVG document,
// tessellates it into geometry, builds a sprite from the geometry and renders
// the sprite into a texture with a material made from the library's gradient
// shader. Headless, it draws nothing: the document is checked for its <svg>
// element and its drawable elements are counted, and the rendered texture
// has the asked size.
class VectorGraphics {
public:
    // The library's gradient shader.
    static constexpr const char* kGradientShader = "Unlit/VectorGradient";

    // The drawable elements (shapes, paths, text, images) inside <svg>.
    struct SvgScene { int drawableElements = 0; };
    struct TessellationOptions {
        float stepDistance = 0, maxCordDeviation = 0, maxTanAngleDeviation = 0, samplingStepSize = 0;
    };
    // One tessellated shape.
    struct Geometry { int shapes = 0; };
    struct Sprite { int shapes = 0; float pixelsPerUnit = 0; int gradientResolution = 0; };

    struct Shader { std::string name; };
    struct Material { std::shared_ptr<const Shader> shader; };

    // Thrown by ImportSvg for a text that holds no <svg ...> element.
    class ParseError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static SvgScene ImportSvg(std::string_view text);
    static std::vector<Geometry> TessellateScene(const SvgScene& scene, const TessellationOptions& options);
    // A sprite centred on its pivot; none when there is no geometry.
    static std::optional<Sprite> BuildSprite(const std::vector<Geometry>& geometry, float pixelsPerUnit,
                                             int gradientResolution);
    // The sprite drawn into a width × height texture named so; null when the
    // material has no shader or the size is not usable.
    static std::shared_ptr<Texture> RenderSpriteToTexture(const Sprite& sprite, std::string name, int width, int height,
                                                          const Material& material, int antiAliasing);

    // A shader by name, none when the build lacks it. The gradient shader is
    // there unless taken away.
    static std::shared_ptr<const Shader> FindShader(std::string_view name);
    // Takes the shader away (tests of a build without it) or brings it back.
    static void SetShaderAvailable(std::string_view name, bool available);
};

}  // namespace engine
