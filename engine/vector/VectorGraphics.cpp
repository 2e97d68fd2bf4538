/*
 * Carries an SVG through import, tessellation, sprite and texture as a count of shapes, without
 * drawing them. ImportSvg counts the drawable elements, TessellateScene makes one Geometry for
 * each, and BuildSprite adds them up again. RenderSpriteToTexture then yields a texture of the
 * requested size, provided the material has a shader. Shader lookup is separate: FindShader and
 * SetShaderAvailable share one set of missing names behind a mutex.
 */
#include "engine/vector/VectorGraphics.h"

#include <array>
#include <cctype>
#include <mutex>

namespace engine {

namespace {

std::mutex gShadersMutex;
// Guarded by gShadersMutex. The transparent comparator lets count() take a string_view without
// building a string.
std::set<std::string, std::less<>> gMissingShaders;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
    // Needs at <= text.size(), or the unsigned subtraction wraps. The caller passes the position
    // after a found '<', which is at most the size.
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != Lower(word[i])) return false;
    return true;
}

// The element name that starts at `at` (just after '<').
std::string ElementName(std::string_view text, std::size_t at) {
    std::string name;
    while (at < text.size()) {
        const char c = text[at];
        // A '/' ends the name at once, so "</rect>" yields an empty name and closing tags are not
        // counted. The ':' belongs to the name, so "svg:rect" does not match "rect".
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_')) break;
        name.push_back(Lower(c));
        ++at;
    }
    return name;
}

bool IsDrawable(const std::string& name) {
    static constexpr std::array<std::string_view, 10> kDrawable{"rect", "circle", "ellipse", "line", "polyline",
                                                                 "polygon", "path", "text", "image", "use"};
    for (auto drawable : kDrawable)
        if (name == drawable) return true;
    return false;
}

}  // namespace

VectorGraphics::SvgScene VectorGraphics::ImportSvg(std::string_view text) {
    std::size_t at = 0;
    std::size_t svgStart = std::string_view::npos;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        // The prefix alone would also accept a longer name such as "svgfoo", so the whole name is
        // compared too.
        if (StartsWithIgnoringCase(text, at + 1, "svg") && ElementName(text, at + 1) == "svg") {
            svgStart = at;
            break;
        }
        ++at;
    }
    if (svgStart == std::string_view::npos) throw ParseError("no <svg> element");
    if (text.find('>', svgStart) == std::string_view::npos) throw ParseError("the <svg> element is not closed");
    SvgScene scene;
    // Nesting plays no part: "<svg><g><rect/><path/></g></svg>" gives 2. A count of 0 is not an
    // error here.
    for (at = text.find('<', svgStart + 1); at != std::string_view::npos; at = text.find('<', at + 1))
        if (IsDrawable(ElementName(text, at + 1))) ++scene.drawableElements;
    return scene;
}

std::vector<VectorGraphics::Geometry> VectorGraphics::TessellateScene(const SvgScene& scene,
                                                                      const TessellationOptions&) {
    std::vector<Geometry> geometry;
    for (int i = 0; i < scene.drawableElements; ++i) geometry.push_back(Geometry{1});
    return geometry;
}

std::optional<VectorGraphics::Sprite> VectorGraphics::BuildSprite(const std::vector<Geometry>& geometry,
                                                                  float pixelsPerUnit, int gradientResolution) {
    // A scene without drawable elements ends here with no sprite.
    if (geometry.empty()) return std::nullopt;
    Sprite sprite;
    for (const auto& tessellated : geometry) sprite.shapes += tessellated.shapes;
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.gradientResolution = gradientResolution;
    return sprite;
}

std::shared_ptr<Texture> VectorGraphics::RenderSpriteToTexture(const Sprite&, std::string name, int width, int height,
                                                               const Material& material, int) {
    // Accepts 1 to kMaxSide per side, the range LoadImage accepts too.
    if (!material.shader || width <= 0 || height <= 0 || width > Texture::kMaxSide || height > Texture::kMaxSide)
        return nullptr;
    return std::make_shared<Texture>(std::move(name), width, height, TextureFormat::PNG);
}

std::shared_ptr<const VectorGraphics::Shader> VectorGraphics::FindShader(std::string_view name) {
    {
        std::lock_guard lock(gShadersMutex);
        // Only kGradientShader can be found, and only while it is not marked missing. Each success
        // returns a new object, so compare shaders by name, not by pointer.
        if (name != kGradientShader || gMissingShaders.count(name) != 0) return nullptr;
    }
    return std::make_shared<const Shader>(Shader{std::string(name)});
}

// Stores absence rather than presence: the set starts empty, so the gradient shader is available
// until it is switched off. Repeating a call changes nothing.
void VectorGraphics::SetShaderAvailable(std::string_view name, bool available) {
    std::lock_guard lock(gShadersMutex);
    if (available)
        gMissingShaders.erase(std::string(name));
    else
        gMissingShaders.insert(std::string(name));
}

}  // namespace engine
