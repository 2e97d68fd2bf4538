#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace engine {

class Camera;

// A drawing layer. Root canvases cover the screen and stack by their sorting
// order (higher on top; equal orders in creation order). A nested canvas draws
// with its parent canvas unless it overrides the sorting. Switching the
// component off hides the canvas (and canvases nested in it) without
// deactivating the objects.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    // The sorting layer's value: a higher layer draws above a lower one
    // whatever their sorting orders; the order sorts within a layer.
    int sortingLayer = 0;
    bool overrideSorting = false;

    // The camera the canvas draws with (none: the screen itself). Cameras are
    // the identity, so it changes neither positions nor taps.
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);

    // The canvas above this one in the tree, if any.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // The canvas whose sorting this one draws with: itself when it is a root or
    // overrides the sorting, else its parent's.
    const Canvas& SortingCanvas() const;
    int EffectiveSortingOrder() const { return SortingCanvas().sortingOrder; }
    // Enabled, active, and so are the canvases it sits in.
    bool IsDrawn() const;

    // The nearest canvas on the node or above it.
    static Canvas* Of(const Node& node);
    // Brings every layout of the world up to date at once.
    static void ForceUpdateCanvases(World& world);

private:
    Ref<Camera> worldCamera_;
};

// Makes the graphics of its canvas hit-testable for the event system.
class GraphicRaycaster : public Component {};

// Fades and locks a subtree: alpha multiplies with the groups above it;
// interactable false makes the selectables below non-interactable;
// blocksRaycasts false lets taps pass through its graphics.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Ignores the groups above it.
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on the node and above it.
    static float EffectiveAlpha(const Node& node);
    static bool AllowsInteraction(const Node& node);
    static bool BlocksRaycasts(const Node& node);
};

}  // namespace engine
