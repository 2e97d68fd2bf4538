#pragma once

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace engine {

// One drawing layer: a root canvas or a nested canvas that overrides the
// sorting, with the active nodes it draws in draw order (a node's index is its
// depth; a nested canvas without its own sorting draws in its parent's layer).
struct DrawLayer {
    Canvas* canvas = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::vector<Node*> nodes;
};

// The drawing layers of a world, bottom to top: by sorting layer, then by
// sorting order, equal ones in creation order. Only canvases that are drawn (active and enabled, and so
// are the canvases they sit in) take part.
class CanvasStack {
public:
    static std::vector<DrawLayer> Build(World& world);

    // Whether the point is inside every rectangle mask above the node (and on it).
    static bool InsideMasks(const Node& node, Vector2 point);
    // Whether the node's rectangle lies wholly outside a mask above it.
    static bool OutsideMasks(const Node& node);
};

}  // namespace engine
