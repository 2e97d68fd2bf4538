#include "app/core/utils/RectTransformExtensions.h"

#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"

namespace trelvik {

bool RectTransformExtensions::IsVisibleInsideScreen(const engine::Node& node) {
    engine::Rect rect = engine::RectUtility::WorldRect(node);
    engine::Rect screen = engine::Screen::Of(node.GetWorld()).Bounds();
    constexpr float kSlack = 0.01f;  // rounding of the rectangle maths
    return rect.x >= screen.x - kSlack && rect.y >= screen.y - kSlack && rect.xMax() <= screen.xMax() + kSlack &&
           rect.yMax() <= screen.yMax() + kSlack;
}

bool RectTransformExtensions::IsOnScreen(engine::World& world, engine::Vector3 point) {
    return engine::Screen::Of(world).Bounds().Contains({point.x, point.y});
}

engine::Vector3 RectTransformExtensions::WorldPosition(const engine::Node& node) {
    engine::Vector2 p = engine::RectUtility::TransformPoint(node, {0, 0});
    return {p.x, p.y, 0};
}

}  // namespace trelvik
