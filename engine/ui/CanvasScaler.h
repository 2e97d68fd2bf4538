#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Screen.h"

namespace engine {

// The designer's reference resolution of a canvas: the screen size its
// layout was made for. Canvas units are screen pixels in this UI model, so
// the scaler scales nothing; it keeps the resolution for the code that
// adapts it (to a safe area, for example).
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{Screen::kDefaultWidth, Screen::kDefaultHeight};
};

}  // namespace engine
