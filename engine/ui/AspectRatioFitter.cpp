/*
 * Derives a node's size from its aspect ratio during the layout passes. The horizontal pass
 * handles the modes that set the width or both sides, and the vertical pass handles the one that
 * sets the height from a finished width.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace engine {

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Written as a negation so that NaN is refused too.
    if (!(ratio > 0) || !std::isfinite(ratio)) return;
    _aspectRatio = ratio;
    LayoutRebuilder::MarkLayoutForRebuild(Object());
}

void AspectRatioFitter::SetLayoutHorizontal() {
    Node& node = Object();
    const Vector2 size = RectUtility::Size(node);
    switch (aspectMode) {
        case AspectMode::HeightControlsWidth:
            RectUtility::SetSizeWithCurrentAnchors(node, Axis::Horizontal, size.y * _aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Node* parent = node.Parent();
            if (!parent) break;
            const Vector2 room = RectUtility::Size(*parent);
            // An empty parent gives no usable proportions, so the node keeps its rectangle.
            if (room.x <= 0 || room.y <= 0) break;
            // For a 200 by 100 parent and ratio 1, fitting is bound by height and gives 100 by
            // 100; enveloping is bound by width and gives 200 by 200.
            const bool widthBound = (room.x / room.y > _aspectRatio) == (aspectMode == AspectMode::EnvelopeParent);
            const float width = widthBound ? room.x : room.y * _aspectRatio;
            const float height = widthBound ? room.x / _aspectRatio : room.y;
            auto& rect = node.Rect();
            // With both anchors at one point, sizeDelta is the full size.
            rect.anchorMin = {0.5f, 0.5f};
            rect.anchorMax = {0.5f, 0.5f};
            rect.anchoredPosition = {0, 0};
            rect.sizeDelta = {width, height};
            break;
        }
        default:
            break;
    }
}

void AspectRatioFitter::SetLayoutVertical() {
    if (aspectMode != AspectMode::WidthControlsHeight) return;
    Node& node = Object();
    RectUtility::SetSizeWithCurrentAnchors(node, Axis::Vertical, RectUtility::Size(node).x / _aspectRatio);
}

}  // namespace engine
