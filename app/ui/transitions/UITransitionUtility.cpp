/*
 * Builds the tweens that states play on their content: moves, scales and horizontal slides. Each
 * public tween method checks for content, starts one tween towards an end value and passes it
 * through WithCompletion, which tags it. The tweens start from the content's current position or
 * scale, so a caller sets that up first. Without content the result is an empty tween.
 */
#include "app/ui/transitions/UITransitionUtility.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

namespace {
// An empty callback is not registered. The id is the content's address as a const void*, so code
// that kills by id has to pass the same pointer.
engine::Tween WithCompletion(engine::Tween tween, const UIStateData& data, std::function<void()> onComplete) {
    tween.SetId(static_cast<const void*>(data.Content()));
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}
}  // namespace

engine::Vector2 UITransitionUtility::MoveTransition::GetPosition(const UIStateData& data,
                                                                 MoveDirection direction) {
    auto* content = data.Content();
    if (!content) return {};
    // Read on each call, so the distance follows the current layout: content of 1080 by 1920 gives
    // (0, -1920) for Bottom and (1080, 0) for Right.
    engine::Vector2 size = engine::RectUtility::Size(*content);
    switch (direction) {
        case MoveDirection::Top:
            return {0, size.y};
        case MoveDirection::Right:
            return {size.x, 0};
        case MoveDirection::Bottom:
            return {0, -size.y};
        case MoveDirection::Left:
            return {-size.x, 0};
    }
    return {};
}

engine::Tween UITransitionUtility::MoveTransition::Show(const UIStateData& data) {
    auto* content = data.Content();
    if (!content) return {};
    // Only the end point is set here; to slide in from a side, the content must already stand at
    // GetPosition for that direction.
    return WithCompletion(engine::Tweens::AnchorPos(*content, {0, 0}, kDuration), data, {});
}

engine::Tween UITransitionUtility::MoveTransition::Close(const UIStateData& data, MoveDirection direction,
                                                         std::function<void()> onComplete) {
    auto* content = data.Content();
    if (!content) {
        // Runs before Close returns, so a caller waiting for the end isn't left hanging, but must
        // not count on having the tween by then.
        if (onComplete) onComplete();
        return {};
    }
    return WithCompletion(engine::Tweens::AnchorPos(*content, GetPosition(data, direction), kDuration), data,
                          std::move(onComplete));
}

engine::Tween UITransitionUtility::ScaleTransition::Show(const UIStateData& data) {
    auto* content = data.Content();
    if (!content) return {};
    auto tween = engine::Tweens::Scale(*content, 1.f, kDuration);
    tween.SetEase(engine::Ease::OutBack);
    return WithCompletion(tween, data, {});
}

engine::Tween UITransitionUtility::ScaleTransition::Close(const UIStateData& data,
                                                          std::function<void()> onComplete) {
    auto* content = data.Content();
    if (!content) {
        if (onComplete) onComplete();
        return {};
    }
    // Leaves the content at scale 0, from which the next Show can grow it.
    return WithCompletion(engine::Tweens::Scale(*content, 0.f, kDuration), data, std::move(onComplete));
}

engine::Tween UITransitionUtility::MoveX(const UIStateData& data, float x, std::function<void()> onComplete) {
    auto* content = data.Content();
    if (!content) {
        if (onComplete) onComplete();
        return {};
    }
    // Changes x alone; y stays where it is.
    return WithCompletion(engine::Tweens::AnchorPosX(*content, x, kDuration), data, std::move(onComplete));
}

}  // namespace trelvik
