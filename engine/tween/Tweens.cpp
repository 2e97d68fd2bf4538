/*
 * Builds ready-made tweens for UI objects by pairing a getter and a setter on one property and
 * passing them to the world's TweenManager. The lambdas hold raw pointers, so each result goes
 * through OnNode or OnComponent, which link it to the object's lifetime and make the object its
 * kill key. The manager tests that link before it advances a tween, which keeps the setters off an
 * object that is gone. Tweens on the same property don't cancel one another: the one applied last
 * in a frame wins.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

// The target is the node's address, which is what Kill and IsTweening compare with their key. An
// empty handle has no core, hence the test.
Tween OnNode(Tween tween, Node& node) {
    if (auto core = tween.Core()) core->target = &node;
    return tween.SetLink(node);
}

// Here the key is the component's address, so killing by its node doesn't find the tween.
template <typename C>
Tween OnComponent(Tween tween, C& component) {
    if (auto core = tween.Core()) core->target = &component;
    return tween.SetLink(component);
}

}  // namespace

// Writes both axes, so it overrides or is overridden by an AnchorPosX or AnchorPosY running on the
// same node.
Tween Tweens::AnchorPos(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().anchoredPosition; },
                          [n](Vector2 v) { n->Rect().anchoredPosition = v; }, to, duration),
                  node);
}

// Touches x alone, so it can run beside AnchorPosY with a different duration or ease.
Tween Tweens::AnchorPosX(Node& node, float to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().anchoredPosition.x; },
                          [n](float v) { n->Rect().anchoredPosition.x = v; }, to, duration),
                  node);
}

Tween Tweens::AnchorPosY(Node& node, float to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().anchoredPosition.y; },
                          [n](float v) { n->Rect().anchoredPosition.y = v; }, to, duration),
                  node);
}

Tween Tweens::Scale(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().localScale; }, [n](Vector2 v) { n->Rect().localScale = v; }, to,
                          duration),
                  node);
}

// The angle is a plain number with no wrap at 360: going from 350 to 10 turns back through 180
// instead of on through 360.
Tween Tweens::RotateY(Node& node, float to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().localRotationY; }, [n](float v) { n->Rect().localRotationY = v; }, to,
                          duration),
                  node);
}

Tween Tweens::RotateZ(Node& node, float to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().localRotationZ; }, [n](float v) { n->Rect().localRotationZ = v; }, to,
                          duration),
                  node);
}

Tween Tweens::SizeDelta(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().sizeDelta; }, [n](Vector2 v) { n->Rect().sizeDelta = v; }, to,
                          duration),
                  node);
}

// Reads the node's resulting height and writes through SetSizeWithCurrentAnchors, so the end value
// is a real height, not a sizeDelta.
Tween Tweens::Height(Node& node, float to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return RectUtility::Size(*n).y; },
                          [n](float v) { RectUtility::SetSizeWithCurrentAnchors(*n, Axis::Vertical, v); }, to,
                          duration),
                  node);
}

// Moves this anchor alone; sizeDelta and anchoredPosition are left as they are. Run it with
// AnchorMax at the same duration to move both together.
Tween Tweens::AnchorMin(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().anchorMin; }, [n](Vector2 v) { n->Rect().anchorMin = v; }, to,
                          duration),
                  node);
}

Tween Tweens::AnchorMax(Node& node, Vector2 to, double duration) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .To([n] { return n->Rect().anchorMax; }, [n](Vector2 v) { n->Rect().anchorMax = v; }, to,
                          duration),
                  node);
}

// Writes the whole colour including alpha, so it competes with a Fade on the same graphic.
Tween Tweens::ColorTo(Graphic& graphic, Color to, double duration) {
    Graphic* g = &graphic;
    return OnComponent(
        Manager(graphic.GetWorld()).To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration),
        graphic);
}

// Changes alpha alone, leaving the other channels free for other code to set meanwhile.
Tween Tweens::Fade(Graphic& graphic, float alpha, double duration) {
    Graphic* g = &graphic;
    return OnComponent(
        Manager(graphic.GetWorld()).To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration),
        graphic);
}

// The group's alpha is multiplied in by CanvasGroup::EffectiveAlpha; the colours of the graphics
// below aren't touched.
Tween Tweens::Fade(CanvasGroup& group, float alpha, double duration) {
    CanvasGroup* g = &group;
    return OnComponent(
        Manager(group.GetWorld()).To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration),
        group);
}

// Positions are written as start plus offset, so another change to anchoredPosition during the
// shake is overwritten.
Tween Tweens::ShakeAnchorPos(Node& node, double duration, Vector2 strength, int vibrato, float randomness,
                             bool fadeOut) {
    Node* n = &node;
    return OnNode(Manager(node.GetWorld())
                      .Shake([n] { return n->Rect().anchoredPosition; },
                             [n](Vector2 v) { n->Rect().anchoredPosition = v; }, duration, strength, vibrato,
                             randomness, fadeOut),
                  node);
}

// Tweens a phase from 0 to 1 instead of the scale itself, since a plain tween can't go out and
// come back.
Tween Tweens::PunchScale(Node& node, Vector2 punch, double duration) {
    Node* n = &node;
    // Shared by the setter and the OnStart callback, which outlive this call. The value read now
    // stands until OnStart reads the scale again, so a punch that starts later swings about the
    // scale of that moment.
    auto start = std::make_shared<Vector2>(n->Rect().localScale);
    // Gives the getter something to read: 0 at the start, then the last phase set.
    auto phase = std::make_shared<float>(0.f);
    Tween tween = Manager(node.GetWorld())
                      .To([phase] { return *phase; },
                          [n, start, punch, phase](float t) {
                              *phase = t;
                              // Half a sine wave: 0 at phase 0, 1 at 0.5 and back to 0 at 1. A
                              // scale of 1 with a punch of 0.2 peaks at 1.2.
                              const float swing = std::sin(std::numbers::pi_v<float> * std::clamp(t, 0.f, 1.f));
                              n->Rect().localScale = *start + punch * swing;
                          },
                          1.f, duration)
                      .SetEase(Ease::Linear)
                      .OnStart([n, start] { *start = n->Rect().localScale; });
    return OnNode(tween, node);
}

}  // namespace engine
