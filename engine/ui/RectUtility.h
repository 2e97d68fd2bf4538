#pragma once

#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace engine {

// The rectangle maths of UI nodes. Per axis, with P the parent's size and q
// the parent's pivot:
//   size          = P·(anchorMax − anchorMin) + sizeDelta
//   localPosition = −P·q + P·lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   offsetMin     = anchoredPosition − sizeDelta·pivot
//   offsetMax     = anchoredPosition + sizeDelta·(1 − pivot)
// The local position is the node's pivot point in the parent's space, measured
// from the parent's pivot. A root node is laid out against the screen (pivot in
// the middle); a root node with a canvas covers the screen whatever its fields
// say. World space is screen pixels, origin bottom-left, y up; cameras are the
// identity, so world and screen points are the same.
class RectUtility {
public:
    static Vector2 Size(const Node& node);
    // The rectangle in the node's own space, relative to its pivot.
    static Rect LocalRect(const Node& node);

    static Vector2 LocalPosition(const Node& node);
    static void SetLocalPosition(Node& node, Vector2 position);

    static Vector2 OffsetMin(const Node& node);
    static Vector2 OffsetMax(const Node& node);
    static void SetOffsetMin(Node& node, Vector2 value);
    static void SetOffsetMax(Node& node, Vector2 value);
    // Makes the size along the axis the given one without touching the anchors.
    static void SetSizeWithCurrentAnchors(Node& node, Axis axis, float size);

    // A point of the node's space (relative to its pivot) in world space, and back.
    static Vector2 TransformPoint(const Node& node, Vector2 local);
    static Vector2 InverseTransformPoint(const Node& node, Vector2 world);
    // The scale of the node in world space (the product of the scales up to the root).
    static Vector2 LossyScale(const Node& node);

    static Corners WorldCorners(const Node& node);
    // The world-space bounds of the corners.
    static Rect WorldRect(const Node& node);
    static Vector2 WorldCenter(const Node& node);

    // Whether the node is a root canvas, whose rectangle is the screen.
    static bool IsScreenRoot(const Node& node);
    static Vector2 ParentSize(const Node& node);
    static Vector2 ParentPivot(const Node& node);
};

}  // namespace engine
