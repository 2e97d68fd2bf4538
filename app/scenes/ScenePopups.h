#pragma once

// The frames the screen and popup builders share: the canvas, the content
// panel and the close button.

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Color.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Node.h"

namespace trelvik {
class UIStateBase;
}

namespace trelvik::scene_popups {

struct PopupFrame {
    engine::Node* canvas = nullptr;
    engine::Node* content = nullptr;
};

// A popup's canvas (it takes taps) and its content: a panel of `size` and
// `color`, centred on the screen.
PopupFrame MakePopupFrame(engine::World& world, const std::string& name, engine::Vector2 size, engine::Color color);

// A full screen's canvas (it takes taps) and its content over a background
// of `color`, shown while `state` is active.
PopupFrame MakeScreenFrame(engine::World& world, const std::string& name, UIStateBase& state, engine::Color color);

// The close button at the content's top right corner; it closes the popup
// as the back key does.
engine::Node* AddCloseButton(engine::Node& content);

}  // namespace trelvik::scene_popups
