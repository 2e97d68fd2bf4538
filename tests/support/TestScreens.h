#pragma once

// The bare screen of a UI state that the UI tests build: a canvas named
// after the state with a raycaster, and its content (a full-screen panel, or
// a 600 × 400 box for a popup).

#include "app/ui/states/UIStateBase.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"

namespace trelvik::testing {

struct StateScreen {
    engine::Node* canvasNode = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Node* content = nullptr;
};

StateScreen BuildStateScreen(engine::World& world, const UIStateBase& state, int sortingOrder);

}  // namespace trelvik::testing
