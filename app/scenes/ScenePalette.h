#pragma once

// The colours the screen and popup builders share.

#include "engine/ui/Color.h"

namespace trelvik::scene_palette {

// A screen's or popup's background.
constexpr engine::Color kBackground{0.08f, 0.1f, 0.16f, 1};
// A field, a row or a panel on the background.
constexpr engine::Color kPanelColor{0.12f, 0.15f, 0.24f, 1};
// A main button.
constexpr engine::Color kButtonColor{0.2f, 0.55f, 0.95f, 1};

}  // namespace trelvik::scene_palette
