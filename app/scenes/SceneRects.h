#pragma once

// The few rect placements the screen builders share.

#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik::scene_rects {

// Fills the parent.
void Stretch(engine::Node& node);

// A child of `size`, centred on one anchor point of the parent.
engine::Node* Box(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size);

// A text that takes no taps on the node, translated by the key when one is given.
engine::Text& AddLabel(engine::Node& node, float fontSize, const std::string& key = {});

// A text that takes no taps, in a box as above.
engine::Text& Label(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                    float fontSize);

// A full-width band at the top of the parent, `top` below its top edge.
void TopBand(engine::Node& node, float top, float height);

}  // namespace trelvik::scene_rects
