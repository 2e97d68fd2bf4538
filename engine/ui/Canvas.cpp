/*
 * Answers questions about canvases and groups by walking up the node tree on demand. Nothing is
 * cached, so a change of parent or flag shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/Camera.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Starts at the parent, so a canvas never finds itself.
Canvas* Canvas::ParentCanvas() const {
    for (const Node* n = Object().Parent(); n; n = n->Parent())
        if (auto* canvas = n->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

// Climbs until a canvas overrides the sorting or has no parent canvas.
const Canvas& Canvas::SortingCanvas() const {
    const Canvas* canvas = this;
    while (!canvas->overrideSorting) {
        const Canvas* parent = canvas->ParentCanvas();
        if (!parent) break;
        canvas = parent;
    }
    return *canvas;
}

// One disabled canvas further up is enough to hide this one.
bool Canvas::IsDrawn() const {
    for (const Canvas* c = this; c; c = c->ParentCanvas())
        if (!c->IsActiveAndEnabled()) return false;
    return true;
}

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = RefTo(camera); }

Canvas* Canvas::Of(const Node& node) { return node.GetComponentInParent<Canvas>(); }

void Canvas::ForceUpdateCanvases(World& world) { LayoutRebuilder::Of(world).RebuildAll(); }

namespace {
template <typename Visit>
void ForEachGroup(const Node& node, Visit visit) {
    for (const Node* n = &node; n; n = n->Parent()) {
        bool stop = false;
        for (auto* group : n->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            visit(*group);
            // Takes effect after the node's remaining groups are visited, so siblings still count.
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

// Nested alphas of 0.5 and 0.5 give 0.25; without groups the result is 1.
float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

// A single enabled group that refuses is enough; without groups interaction is allowed.
bool CanvasGroup::AllowsInteraction(const Node& node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
    bool blocks = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
