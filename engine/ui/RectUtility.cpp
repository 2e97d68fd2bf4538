/*
 * Turns anchors, pivots, offsets and scales into sizes and positions. Size and position are
 * resolved by walking up the parents to the screen, afresh on each call, so a change to an
 * ancestor shows at once but deep trees cost more. Local positions are measured between pivots,
 * with y upwards, and world points are reached by applying scale and position level by level.
 */
#include "engine/ui/RectUtility.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// The fields that lay a node out, with a root canvas forced to fill the screen.
RectTransform Effective(const Node& node) {
    if (!RectUtility::IsScreenRoot(node)) return node.Rect();
    // Works on a copy, so the canvas node's stored rectangle stays as it was; its pivot is kept.
    RectTransform full = node.Rect();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.anchoredPosition = {0, 0};
    full.sizeDelta = {0, 0};
    full.localScale = {1, 1};
    return full;
}

}  // namespace

bool RectUtility::IsScreenRoot(const Node& node) { return !node.Parent() && node.GetComponent<Canvas>() != nullptr; }

Vector2 RectUtility::ParentSize(const Node& node) {
    if (const Node* parent = node.Parent()) return Size(*parent);
    Screen& screen = Screen::Of(node.GetWorld());
    return {screen.Width(), screen.Height()};
}

Vector2 RectUtility::ParentPivot(const Node& node) {
    if (const Node* parent = node.Parent()) return Effective(*parent).pivot;
    // A node without a parent is measured from the middle of the screen, which is why
    // TransformPoint adds the screen centre at the end.
    return {0.5f, 0.5f};
}

Vector2 RectUtility::Size(const Node& node) {
    RectTransform r = Effective(node);
    // The anchors take a share of the parent and sizeDelta is added to it: a parent of 1000,
    // anchors 0.25 and 0.75 and a sizeDelta of -20 give 480.
    return Scale(ParentSize(node), r.anchorMax - r.anchorMin) + r.sizeDelta;
}

Rect RectUtility::LocalRect(const Node& node) {
    Vector2 size = Size(node);
    Vector2 pivot = Effective(node).pivot;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vector2 RectUtility::LocalPosition(const Node& node) {
    RectTransform r = Effective(node);
    Vector2 p = ParentSize(node);
    Vector2 q = ParentPivot(node);
    Vector2 anchor{r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x,
                   r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y};
    // Goes from the parent's pivot to its lower-left corner, then to the anchor point, then by the
    // offset. For a parent 1000 wide with pivot 0.5, anchors at 0 and an offset of 30, x is -500 +
    // 0 + 30 = -470.
    return Scale(p, q) * -1.f + Scale(p, anchor) + r.anchoredPosition;
}

void RectUtility::SetLocalPosition(Node& node, Vector2 position) {
    Vector2 current = LocalPosition(node);
    node.Rect().anchoredPosition = node.Rect().anchoredPosition + (position - current);
}

Vector2 RectUtility::OffsetMin(const Node& node) {
    const RectTransform& r = node.Rect();
    return r.anchoredPosition - Scale(r.sizeDelta, r.pivot);
}

Vector2 RectUtility::OffsetMax(const Node& node) {
    const RectTransform& r = node.Rect();
    return r.anchoredPosition + Scale(r.sizeDelta, Vector2{1 - r.pivot.x, 1 - r.pivot.y});
}

void RectUtility::SetOffsetMin(Node& node, Vector2 value) {
    RectTransform& r = node.Rect();
    Vector2 d = value - OffsetMin(node);
    r.sizeDelta = r.sizeDelta - d;
    // Shifting the pivot by its share of the change keeps the opposite corner still. With pivot
    // 0.5, size 100 and position 0, moving the minimum from -50 to -30 gives size 80 and position
    // 10, so the maximum stays at 50.
    r.anchoredPosition = r.anchoredPosition + Scale(d, Vector2{1 - r.pivot.x, 1 - r.pivot.y});
}

void RectUtility::SetOffsetMax(Node& node, Vector2 value) {
    RectTransform& r = node.Rect();
    Vector2 d = value - OffsetMax(node);
    r.sizeDelta = r.sizeDelta + d;
    r.anchoredPosition = r.anchoredPosition + Scale(d, r.pivot);
}

void RectUtility::SetSizeWithCurrentAnchors(Node& node, Axis axis, float size) {
    RectTransform& r = node.Rect();
    float parent = Along(ParentSize(node), axis);
    // Takes off what stretched anchors already supply: 900 wanted in a parent of 1000 with anchors
    // 0 and 1 stores -100.
    Along(r.sizeDelta, axis) = size - parent * (Along(r.anchorMax, axis) - Along(r.anchorMin, axis));
}

Vector2 RectUtility::TransformPoint(const Node& node, Vector2 local) {
    Vector2 p = local;
    for (const Node* n = &node; n; n = n->Parent()) p = LocalPosition(*n) + Scale(Effective(*n).localScale, p);
    return p + Screen::Of(node.GetWorld()).Center();
}

Vector2 RectUtility::InverseTransformPoint(const Node& node, Vector2 world) {
    Vector2 p = world;
    // The ancestors are undone first, outermost to innermost, the reverse of TransformPoint.
    if (const Node* parent = node.Parent())
        p = InverseTransformPoint(*parent, world);
    else
        p = p - Screen::Of(node.GetWorld()).Center();
    Vector2 s = Effective(node).localScale;
    Vector2 d = p - LocalPosition(node);
    // An axis scaled to 0 cannot be inverted, so it gives 0 instead of dividing by zero.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

Vector2 RectUtility::LossyScale(const Node& node) {
    Vector2 s{1, 1};
    for (const Node* n = &node; n; n = n->Parent()) s = Scale(s, Effective(*n).localScale);
    return s;
}

Corners RectUtility::WorldCorners(const Node& node) {
    Rect r = LocalRect(node);
    // The order is lower left, upper left, upper right, lower right.
    return {TransformPoint(node, {r.x, r.y}), TransformPoint(node, {r.x, r.yMax()}),
            TransformPoint(node, {r.xMax(), r.yMax()}), TransformPoint(node, {r.xMax(), r.y})};
}

Rect RectUtility::WorldRect(const Node& node) {
    Corners c = WorldCorners(node);
    // A negative scale swaps the corners, so the extremes are searched among all four.
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectUtility::WorldCenter(const Node& node) { return TransformPoint(node, LocalRect(node).Center()); }

}  // namespace engine
