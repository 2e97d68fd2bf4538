#pragma once

#include "engine/ui/Graphic.h"

namespace trelvik {

// Colour changes of images.
struct ImageExtensions {
    // The image keeps its colour with the new alpha.
    static void SetAlpha(engine::Image& image, float alpha);
};

}  // namespace trelvik
