#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Node.h"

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
};

}  // namespace engine
