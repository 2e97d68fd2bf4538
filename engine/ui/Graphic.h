#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Node.h"
#include "engine/ui/Texture.h"

namespace engine {

// Something drawn in a rectangle. With raycastTarget it can receive (and
// block) taps.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour's alpha times the alpha of the canvas groups above it.
    float EffectiveAlpha() const;
    void SetAlpha(float alpha) { color.a = alpha; }
};

// A sprite by name (or a plain coloured rectangle without one).
class Image : public Graphic {
public:
    std::string sprite;
    // Shown instead of the sprite when not empty.
    std::string overrideSprite;

    // The part of a filled image that is drawn, 0..1.
    float fillAmount = 1.0f;

    const std::string& ShownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
};

// A texture by name (a downloaded picture, for example) and its pixel size.
class RawImage : public Graphic {
public:
    std::string texture;
    float textureWidth = 0;
    float textureHeight = 0;

    // Shows the texture (its name and size), holding it while it is shown;
    // null clears the image.
    void SetTexture(std::shared_ptr<const Texture> shown) {
        _shown = std::move(shown);
        texture = _shown ? _shown->Name() : std::string();
        textureWidth = _shown ? static_cast<float>(_shown->Width()) : 0.0f;
        textureHeight = _shown ? static_cast<float>(_shown->Height()) : 0.0f;
    }
    const std::shared_ptr<const Texture>& ShownTexture() const { return _shown; }

private:
    std::shared_ptr<const Texture> _shown;
};

}  // namespace engine
