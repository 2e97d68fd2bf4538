#pragma once

#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/World.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// The parts the payout screens (the history, the redemption views, the
// classic layout's cashout popups and provider lists) are built of.
namespace trelvik::payout_screen_parts {

using scene_palette::kBackground;
constexpr engine::Color kRowColor = scene_palette::kPanelColor;
using scene_palette::kButtonColor;

// A canvas drawing the state, with its content (the whole screen for a size
// of 0) and the close button; returns the content.
engine::Node* StateCanvas(engine::World& world, const std::string& name, UIStateBase& state, engine::Vector2 size);

// A coloured button with its label.
engine::Node* LabelledButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 size, const std::string& key, engine::Image** image = nullptr,
                             engine::Text** text = nullptr);

// A vertical scroll view below `top` (a fraction of the parent's height) with
// its content hanging from the top; returns the scroll view's node.
engine::Node* VerticalList(engine::Node& parent, const std::string& name, float top);

}  // namespace trelvik::payout_screen_parts
