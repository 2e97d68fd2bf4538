/*
 * Splits the world's UI into sorted drawing layers and tests nodes against the rectangle masks
 * above them. Build walks the tree of each canvas that sorts for itself, parents before children,
 * and the event system reads the resulting lists backwards to find what is on top. The mask tests
 * climb the parent chain and compare world rectangles, keeping no state.
 */
#include "engine/ui/CanvasStack.h"

#include <algorithm>
#include <functional>

#include "engine/scene/World.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectUtility.h"

namespace engine {

std::vector<DrawLayer> CanvasStack::Build(World& world) {
    std::vector<DrawLayer> layers;
    for (Canvas* canvas : world.FindAll<Canvas>()) {
        if (&canvas->SortingCanvas() != canvas || !canvas->IsDrawn()) continue;
        DrawLayer layer;
        layer.canvas = canvas;
        layer.sortingLayer = canvas->sortingLayer;
        layer.sortingOrder = canvas->sortingOrder;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (!node->ActiveSelf() || node->IsDestroyed()) return;
            if (node != &canvas->Object()) {
                if (auto* nested = node->GetComponent<Canvas>()) {
                    // A nested canvas with its own sorting is handled by its own turn of the outer
                    // loop; walking it here too would list its nodes twice. A disabled one hides
                    // its whole subtree.
                    if (nested->overrideSorting || !nested->Enabled()) return;
                }
            }
            layer.nodes.push_back(node);
            for (Node* child : node->Children()) walk(child);
        };
        walk(&canvas->Object());
        layers.push_back(std::move(layer));
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const DrawLayer& a, const DrawLayer& b) {
                         if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
                         return a.sortingOrder < b.sortingOrder;
                     });
    return layers;
}

bool CanvasStack::InsideMasks(const Node& node, Vector2 point) {
    for (const Node* n = &node; n; n = n->Parent())
        for (auto* mask : n->GetComponents<RectMask>())
            if (mask->Enabled() && !RectUtility::WorldRect(*n).Contains(point)) return false;
    return true;
}

bool CanvasStack::OutsideMasks(const Node& node) {
    Rect own = RectUtility::WorldRect(node);
    // Overlaps is strict, so touching edges count as outside: a node starting at x 100 lies
    // outside a mask spanning 0 to 100.
    for (const Node* n = node.Parent(); n; n = n->Parent())
        for (auto* mask : n->GetComponents<RectMask>())
            if (mask->Enabled() && !RectUtility::WorldRect(*n).Overlaps(own)) return true;
    return false;
}

}  // namespace engine
