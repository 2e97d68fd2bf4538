#pragma once

#include "engine/ui/LayoutController.h"

namespace engine {

// Sizes its own node to an aspect ratio (width / height): the width sets the
// height, the height sets the width, or the node takes the largest size of
// that aspect inside its parent (FitInParent) or the smallest that covers it
// (EnvelopeParent), centred on the parent's rectangle.
class AspectRatioFitter : public LayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;

    float AspectRatio() const { return _aspectRatio; }
    // Keeps a ratio above 0 (others are ignored) and lays the node out again.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    float _aspectRatio = 1.0f;
};

}  // namespace engine
