/*
 * Moves a content node inside a viewport by working in world rectangles and writing the result to
 * the content's anchored position. Limits gives the travel left on each axis, and ScrollBy clamps
 * to it. SetVerticalNormalizedPosition and the fling in LateUpdate both go through ScrollBy, so
 * they obey the same bounds and raise the same event. Without a content node nothing moves.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/RectUtility.h"

namespace engine {

void ScrollRect::Limits(Vector2& low, Vector2& high) const {
    low = high = {};
    Node* content = Content();
    if (!content) return;
    Rect c = RectUtility::WorldRect(*content);
    Rect v = RectUtility::WorldRect(*Viewport());
    // Vertically the content's top may rise above the viewport's top until its
    // bottom reaches the viewport's bottom; a short content stays at the top.
    low.y = v.yMax() - c.yMax();
    // With a viewport from 0 to 100 and content from -200 to 100, low.y is 0 and high.y is 200.
    // The max keeps low <= high, which std::clamp requires.
    high.y = std::max(low.y, v.y - c.y);
    // Horizontally its left edge stays at or left of the viewport's left.
    high.x = v.x - c.x;
    low.x = std::min(high.x, v.xMax() - c.xMax());
}

Vector2 ScrollRect::ScrollBy(Vector2 delta) {
    Node* content = Content();
    if (!content) return {};
    Vector2 low, high;
    Limits(low, high);
    // Content already out of bounds is pulled back here on an enabled axis, even for a zero delta.
    Vector2 move{horizontal ? std::clamp(delta.x, low.x, high.x) : 0.f,
                 vertical ? std::clamp(delta.y, low.y, high.y) : 0.f};
    if (move.x == 0 && move.y == 0) return move;
    // The move is in world pixels but anchoredPosition is in the parent's units: at scale 2, a
    // move of 10 adds 5.
    Vector2 scale = content->Parent() ? RectUtility::LossyScale(*content->Parent()) : Vector2{1, 1};
    auto& position = content->Rect().anchoredPosition;
    if (scale.x != 0) position.x += move.x / scale.x;
    if (scale.y != 0) position.y += move.y / scale.y;
    onValueChanged.Raise(NormalizedPosition());
    return move;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Node* content = Content();
    if (!content) return {0, 1};
    Rect c = RectUtility::WorldRect(*content);
    Rect v = RectUtility::WorldRect(*Viewport());
    Vector2 result{0, 1};
    float rangeY = c.height - v.height;
    // Content 300 high in a viewport of 100, its top 50 above the viewport's, gives 1 - 50 / 200 =
    // 0.75. Content that fits keeps the default 1.
    if (rangeY > 0) result.y = std::clamp(1 - (c.yMax() - v.yMax()) / rangeY, 0.f, 1.f);
    float rangeX = c.width - v.width;
    if (rangeX > 0) result.x = std::clamp((v.x - c.x) / rangeX, 0.f, 1.f);
    return result;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Node* content = Content();
    if (!content) return;
    Rect c = RectUtility::WorldRect(*content);
    Rect v = RectUtility::WorldRect(*Viewport());
    float rangeY = std::max(0.f, c.height - v.height);
    float wantedTop = v.yMax() + (1 - std::clamp(value, 0.f, 1.f)) * rangeY;
    bool wasVertical = vertical;
    // ScrollBy ignores a disabled axis, so the flag is raised for this one call.
    vertical = true;
    ScrollBy({0, wantedTop - c.yMax()});
    vertical = wasVertical;
}

void ScrollRect::LateUpdate() {
    if (!inertia || (velocity.x == 0 && velocity.y == 0)) return;
    double dt = GetWorld().DeltaTime();
    Vector2 step{static_cast<float>(velocity.x * dt), static_cast<float>(velocity.y * dt)};
    Vector2 moved = ScrollBy(step);
    // A step cut short means the content met an edge, so the fling ends on that axis.
    if (std::fabs(moved.x - step.x) > 0.001f) velocity.x = 0;
    if (std::fabs(moved.y - step.y) > 0.001f) velocity.y = 0;
    // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, 13.5% of
    // the speed is left after one second.
    float factor = static_cast<float>(std::pow(decelerationRate, dt));
    velocity = velocity * factor;
    if (std::fabs(velocity.x) < 1) velocity.x = 0;
    if (std::fabs(velocity.y) < 1) velocity.y = 0;
}

}  // namespace engine
