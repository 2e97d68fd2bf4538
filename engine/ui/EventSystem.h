#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic under a screen point.
struct RaycastHit {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // The draw index within its drawing layer (higher is drawn later, on top).
    int depth = 0;
    int sortingOrder = 0;
};

// A tap as the handlers see it.
struct PointerEventData {
    Vector2 position;
    // The node the tap hit first (none when it hit nothing).
    Node* pressRaycast = nullptr;
    // The node whose handler took the press.
    Node* pointerPress = nullptr;
};

// A selection change; pointer is the tap that caused it, or none when code
// changed the selection.
struct SelectionEventData {
    const PointerEventData* pointer = nullptr;
};

// Handlers the event system looks for on the hit node and its parents (the
// nearest node with an active, enabled handler takes the event).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const SelectionEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const SelectionEventData& data) = 0;
};
// A drag: the begin carries the point the finger went down at, the end the
// point it was lifted at.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Routes taps to the UI and keeps the current selection. A tap casts a ray at
// the point through every drawn canvas that has an enabled GraphicRaycaster:
// graphics that are raycast targets, whose rectangle holds the point, inside
// their masks and under no canvas group that lets rays through. The hits are
// ordered by the canvas sorting order, then the draw order, topmost first; the
// first one takes the tap:
//   1. when the tap lands outside the current selection, the selection is
//      cleared (its deselect carries the tap);
//   2. the nearest pointer-down handler up from the hit gets the press (a
//      selectable selects itself there when interactable);
//   3. the nearest click handler gets the click, when it is the node that took
//      the press (or nothing took it).
// So a covered button or one under a non-interactable group does not react.
class EventSystem : public Component {
public:
    // The event system of the world (the first active one), if any.
    static EventSystem* Current(World& world);
    static EventSystem* Current();

    Node* CurrentSelected() const { return selected_.Get(); }
    // Deselects the current node (its deselect handlers), then selects the new
    // one (its select handlers). Nothing happens when it is already selected.
    void SetSelected(Node* node, const PointerEventData* pointer = nullptr);

    std::vector<RaycastHit> RaycastAll(Vector2 screenPoint) const;

    struct TapResult {
        Node* hit = nullptr;      // the first hit
        Node* clicked = nullptr;  // the node whose click handlers ran
    };
    TapResult Tap(Vector2 screenPoint);
    // A tap at the centre of the node's rectangle, so covering counts.
    TapResult TapNode(const Node& node);
    // A drag begun at the centre of the node's rectangle and ended `delta`
    // away: the nearest begin-drag handler up from what the finger hit gets the
    // begin, the nearest end-drag handler the end. Returns the node that took
    // the begin (none when nothing listens there).
    Node* DragNode(const Node& node, Vector2 delta);
    // Whether a tap at the node's centre reaches the node or one of its children.
    bool IsReachable(const Node& node) const;

private:
    Ref<SceneObject> selected_;
    int selecting_ = 0;
};

}  // namespace engine
