#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"

namespace trelvik {

// What a state's behaviour hands its state: the rectangle that moves and
// scales, and the canvas that is switched on and off and whose sorting order
// stacks the states. Both are weak: they read as null once destroyed, so an
// animation finishing after its screen is gone does nothing.
struct UIStateData {
    engine::Ref<engine::Node> content;
    engine::Ref<engine::Canvas> canvas;

    UIStateData() = default;
    UIStateData(engine::Node* contentNode, engine::Canvas* canvasComponent)
        : content(contentNode ? contentNode->SelfRef() : engine::Ref<engine::Node>()),
          canvas(engine::RefTo(canvasComponent)) {}

    engine::Node* Content() const { return content.Get(); }
    engine::Canvas* Canvas() const { return canvas.Get(); }
};

}  // namespace trelvik
