#pragma once

#include <string_view>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"

namespace engine {

// Shortcut tweens of UI nodes and graphics, on the manager of their world.
// Each takes the node (or the graphic, or the group) as its target, so killing
// by it kills them, and dies with it. Durations are seconds; the ease is the
// manager's default (out-quad) unless set.
class Tweens {
public:
    static TweenManager& Manager(World& world) { return TweenManager::Of(world); }

    static Tween AnchorPos(Node& node, Vector2 to, double duration);
    static Tween AnchorPosX(Node& node, float to, double duration);
    static Tween AnchorPosY(Node& node, float to, double duration);
    static Tween Scale(Node& node, Vector2 to, double duration);
    static Tween Scale(Node& node, float to, double duration) { return Scale(node, Vector2{to, to}, duration); }
    static Tween SizeDelta(Node& node, Vector2 to, double duration);
    // The turn about the vertical axis, in degrees.
    static Tween RotateY(Node& node, float to, double duration);
    // The turn in the screen's plane, in degrees.
    static Tween RotateZ(Node& node, float to, double duration);
    // The height with the current anchors.
    static Tween Height(Node& node, float to, double duration);
    static Tween AnchorMin(Node& node, Vector2 to, double duration);
    static Tween AnchorMax(Node& node, Vector2 to, double duration);
    static Tween ColorTo(Graphic& graphic, Color to, double duration);
    static Tween Fade(Graphic& graphic, float alpha, double duration);
    static Tween Fade(CanvasGroup& group, float alpha, double duration);
    static Tween ShakeAnchorPos(Node& node, double duration, Vector2 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    // Punches the scale: one swing out by `punch` (added to the scale at the
    // start) and back, with no overshoot past the start; it ends on the start
    // scale. Linear in time, whatever the manager's default ease.
    static Tween PunchScale(Node& node, Vector2 punch, double duration);

    static Sequence NewSequence(World& world) { return Manager(world).NewSequence(); }

    // The tweens with this id or target (a node, a component, any key).
    static int Kill(World& world, const void* idOrTarget, bool complete = false) {
        return Manager(world).Kill(idOrTarget, complete);
    }
    static int Kill(World& world, std::string_view id, bool complete = false) { return Manager(world).Kill(id, complete); }
    static int Kill(World& world, const char* id, bool complete = false) {
        return Manager(world).Kill(std::string_view(id), complete);
    }
    static int Complete(World& world, const void* idOrTarget) { return Manager(world).Complete(idOrTarget); }
    static bool IsTweening(World& world, const void* idOrTarget) { return Manager(world).IsTweening(idOrTarget); }
};

}  // namespace engine
