#pragma once

#include <functional>

#include "app/ui/states/MoveDirection.h"
#include "app/ui/states/UIStateData.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"

namespace trelvik {

// The moves and scales that states play on their content. Every tween gets the
// content as its id, so a state's close kills them by it. Each lasts 0.3 s.
class UITransitionUtility {
public:
    static constexpr double kDuration = 0.3;

    struct MoveTransition {
        // The off-screen position towards the direction: Top (0, height),
        // Right (width, 0), Bottom (0, -height), Left (-width, 0); (0, 0)
        // for any other value.
        static engine::Vector2 GetPosition(const UIStateData& data, MoveDirection direction);
        // Moves the content to rest, (0, 0), with the library's default ease.
        static engine::Tween Show(const UIStateData& data);
        // Moves the content out towards the direction; onComplete when it ends.
        static engine::Tween Close(const UIStateData& data, MoveDirection direction,
                                   std::function<void()> onComplete);
    };

    struct ScaleTransition {
        // Scales the content up to 1 with the back-out ease (it overshoots, then settles).
        static engine::Tween Show(const UIStateData& data);
        // Scales it down to 0 with the default ease; onComplete when it ends.
        static engine::Tween Close(const UIStateData& data, std::function<void()> onComplete);
    };

    // The content's x tweened to a value (the screens' slides).
    static engine::Tween MoveX(const UIStateData& data, float x, std::function<void()> onComplete = {});
};

}  // namespace trelvik
