/*
 * Turns taps and drags at screen points into handler calls and keeps the selected node. Tap and
 * DragNode bring the layout up to date, raycast through the canvas layers, then climb from the
 * front hit to the nearest node with a fitting handler, whose handlers Execute runs. Weak
 * references carry nodes across those calls, since a handler may destroy them. IsReachable uses
 * the same raycast but does not rebuild the layout first.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasStack.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

template <typename Handler>
std::vector<Ref<Component>> HandlersOn(Node* node) {
    std::vector<Ref<Component>> found;
    if (!node) return found;
    // The cast goes sideways from Component to the handler interface, so a component takes part
    // simply by also deriving from that interface.
    for (const auto& owned : node->Components())
        if (dynamic_cast<Handler*>(owned.get()) && owned->IsActiveAndEnabled()) found.push_back(RefTo(owned.get()));
    return found;
}

// The nearest node, from the given one up, with an active, enabled handler.
template <typename Handler>
Node* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        if (!HandlersOn<Handler>(n).empty()) return n;
    return nullptr;
}

// Runs the node's handlers of one type from a list made before the first call, so a handler added
// meanwhile waits for the next event. Each is checked again before its turn, because an earlier
// one may have destroyed or disabled it. An exception is reported to the world and does not keep
// the remaining handlers from running.
template <typename Handler, typename Call>
void Execute(World& world, Node* node, const char* where, Call call) {
    for (auto& ref : HandlersOn<Handler>(node)) {
        Component* component = ref.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<Handler*>(component));
        } catch (...) {
            world.ReportError(where, std::current_exception());
        }
    }
}

}  // namespace

EventSystem* EventSystem::Current(World& world) { return world.FindFirst<EventSystem>(); }

EventSystem* EventSystem::Current() {
    World* world = World::Current();
    return world ? Current(*world) : nullptr;
}

void EventSystem::SetSelected(Node* node, const PointerEventData* pointer) {
    // While a change is under way, calls made by its own handlers do nothing: an OnSelect that
    // tries to select another node has no effect.
    if (node == selected_.Get() || selecting_ > 0) return;
    ++selecting_;
    SelectionEventData data{pointer};
    World& world = GetWorld();
    Node* old = selected_.Get();
    if (old) Execute<IDeselectHandler>(world, old, "OnDeselect", [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Set between the two rounds, so deselect handlers still see the old node as current and
    // select handlers see the new one.
    selected_ = node ? node->SelfRef() : Ref<SceneObject>();
    if (node) Execute<ISelectHandler>(world, node, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(data); });
    --selecting_;
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<RaycastHit> hits;
    auto layers = CanvasStack::Build(GetWorld());
    // Layers come bottom to top and nodes in draw order, so going backwards through both puts the
    // topmost hit first.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (int depth = static_cast<int>(layer->nodes.size()) - 1; depth >= 0; --depth) {
            Node* node = layer->nodes[static_cast<std::size_t>(depth)];
            for (auto* graphic : node->GetComponents<Graphic>()) {
                if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
                // Looked up per node, because a layer can also hold nodes of nested canvases.
                Canvas* canvas = Canvas::Of(*node);
                if (!canvas) continue;
                auto* raycaster = canvas->Object().GetComponent<GraphicRaycaster>();
                if (!raycaster || !raycaster->Enabled()) continue;
                if (!CanvasGroup::BlocksRaycasts(*node)) continue;
                if (!RectUtility::WorldRect(*node).Contains(point)) continue;
                if (!CanvasStack::InsideMasks(*node, point)) continue;
                hits.push_back({node, graphic, canvas, depth, layer->sortingOrder});
                // One hit per node is enough; its other graphics would only repeat it.
                break;
            }
        }
    }
    return hits;
}

EventSystem::TapResult EventSystem::Tap(Vector2 point) {
    World& world = GetWorld();
    // The raycast compares rectangles, so pending layout changes have to be applied before it.
    LayoutRebuilder::Of(world).RebuildAll();
    world.GetInput().Touch();
    TapResult result;
    auto hits = RaycastAll(point);
    PointerEventData data;
    data.position = point;
    if (!hits.empty()) data.pressRaycast = hits.front().node;
    result.hit = data.pressRaycast;
    // Handlers may destroy nodes; weak references tell which ones still live.
    Ref<SceneObject> hit = data.pressRaycast ? data.pressRaycast->SelfRef() : Ref<SceneObject>();

    Node* selectTarget = FindHandler<ISelectHandler>(hit.Get());
    // Pressing a child of the selected node that has no select handler of its own finds the
    // selected node again and keeps the selection. A tap that hits nothing yields a null target
    // and clears it.
    if (selectTarget != CurrentSelected()) SetSelected(nullptr, &data);

    // Searched only after the deselect handlers ran, so handlers they switched off or destroyed no
    // longer count.
    Node* down = FindHandler<IPointerDownHandler>(hit.Get());
    Node* click = FindHandler<IPointerClickHandler>(hit.Get());
    Ref<SceneObject> clickRef = click ? click->SelfRef() : Ref<SceneObject>();
    // If a child with a press handler sits inside a button that handles clicks, the child takes
    // the press and the button gets no click.
    bool clicks = click && (!down || down == click);
    data.pointerPress = down ? down : click;
    if (down)
        Execute<IPointerDownHandler>(world, down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // The press may have destroyed or switched off the node.
    if (clicks && clickRef && !clickRef->IsDestroyed() && clickRef->ActiveInHierarchy()) {
        result.clicked = clickRef.Get();
        Execute<IPointerClickHandler>(world, clickRef.Get(), "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    return result;
}

EventSystem::TapResult EventSystem::TapNode(const Node& node) {
    // The centre is worked out before Tap does its own rebuild, so the layout must already be
    // current here.
    LayoutRebuilder::Of(GetWorld()).RebuildAll();
    return Tap(RectUtility::WorldCenter(node));
}

Node* EventSystem::DragNode(const Node& node, Vector2 delta) {
    World& world = GetWorld();
    LayoutRebuilder::Of(world).RebuildAll();
    world.GetInput().Touch();
    const Vector2 start = RectUtility::WorldCenter(node);
    // The finger as the frames that follow see it: down at the start, then
    // moved by the distance.
    world.GetInput().QueueTouch({start, TouchPhase::Began});
    world.GetInput().QueueTouch({{start.x + delta.x, start.y + delta.y}, TouchPhase::Moved});
    auto hits = RaycastAll(start);
    PointerEventData data;
    data.position = start;
    if (!hits.empty()) data.pressRaycast = hits.front().node;
    Ref<SceneObject> hit = data.pressRaycast ? data.pressRaycast->SelfRef() : Ref<SceneObject>();
    Node* begin = FindHandler<IBeginDragHandler>(hit.Get());
    // Chosen before the begin handlers run, and possibly a different node from the one that takes
    // the begin.
    Node* end = FindHandler<IEndDragHandler>(hit.Get());
    Ref<SceneObject> endRef = end ? end->SelfRef() : Ref<SceneObject>();
    data.pointerPress = begin;
    if (begin)
        Execute<IBeginDragHandler>(world, begin, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // The end event carries the lifted point: a start of (100, 50) with a delta of (30, 0) gives
    // (130, 50).
    data.position = {start.x + delta.x, start.y + delta.y};
    if (endRef && !endRef->IsDestroyed())
        Execute<IEndDragHandler>(world, endRef.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    return begin;
}

bool EventSystem::IsReachable(const Node& node) const {
    auto hits = RaycastAll(RectUtility::WorldCenter(node));
    if (hits.empty()) return false;
    Node* first = hits.front().node;
    // A hit on a child counts because the handler search climbs from there to this node.
    return first == &node || first->IsChildOf(&node);
}

}  // namespace engine
