#pragma once

#include <string>

#include "app/ui/states/UIStateBase.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Color.h"
#include "engine/ui/Node.h"

namespace trelvik {

// A button of the home screen's navigation bar: its background, its icon and
// the look that follows whether `state` is open. The caller adds what a tap does.
engine::Node* MakeNavigationBarButton(engine::Node& bar, const std::string& name, engine::Vector2 anchor,
                                      UIStateBase& state, const std::string& iconSprite,
                                      engine::Color background);

}  // namespace trelvik
