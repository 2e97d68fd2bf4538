/*
 * Runs a colour and size wave round a ring of images with one endless sequence. Awake collects the
 * images and builds the sequence paused; StartAnimation and StopAnimation then only resume or
 * pause it. Each circle has its own tween, shifted by its place in the ring, and ApplyStep turns
 * the tween's value into colour and scale. UpdateCircles replaces the images and must rebuild the
 * sequence, as the number of tweens and their shifts depend on the count.
 */
#include "app/ui/widgets/CirclesLoadingAnimation.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

void CirclesLoadingAnimation::Awake() {
    // The ring the designer made: the images of the object's children.
    if (_circles.empty())
        for (auto* child : Object().Children())
            if (auto* image = child->GetComponent<engine::Image>()) _circles.push_back(engine::RefTo(image));
    BuildSequence();
    ComplexComponent::Awake();
}

void CirclesLoadingAnimation::OnDestroy() {
    _sequence.Kill();
    ComplexComponent::OnDestroy();
}

void CirclesLoadingAnimation::BuildSequence() {
    _sequence.Kill();
    _sequence = {};
    const std::size_t n = _circles.size();
    // An endless loop of nothing would never advance.
    if (n == 0) return;
    auto& tweens = engine::TweenManager::Of(GetWorld());
    _sequence = tweens.NewSequence();
    for (std::size_t i = 0; i < n; ++i) {
        // Each value falls by exactly 1 per loop, so the restart shows no jump. With 8 circles,
        // circle 2 runs from 1.25 to 0.25.
        const float start = 1.f + static_cast<float>(i) / static_cast<float>(n);
        const float end = static_cast<float>(i) / static_cast<float>(n);
        _sequence.Join(tweens.To([start] { return start; }, [this, i](float value) { ApplyStep(i, value); }, end,
                                 kLoopDuration)
                           .SetEase(engine::Ease::Linear));
    }
    _sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(*this).Pause();
}

// Values above 1 wrap down by 1: 1.25 is read at 0.25, falls to 0, then goes on from 1 back to
// 0.25. The index and reference checks let a tween outlive its image.
void CirclesLoadingAnimation::ApplyStep(std::size_t circle, float value) {
    if (circle >= _circles.size()) return;
    auto* image = _circles[circle].Get();
    if (!image) return;
    const float x = value > 1 ? value - 1 : value;
    image->color = _animationData.circleGradient.Evaluate(x);
    const float scale = _animationData.scaleCurve.Evaluate(x);
    image->Object().Rect().localScale = {scale, scale};
}

void CirclesLoadingAnimation::StartAnimation() {
    _sequence.Play();
    _isAnimationPlaying = true;
}

void CirclesLoadingAnimation::StopAnimation() {
    _sequence.Pause();
    _isAnimationPlaying = false;
}

void CirclesLoadingAnimation::UpdateCircles() {
    auto& world = GetWorld();
    // Iterates over a copy, since destroying a child changes the list of children.
    for (auto* child : std::vector<engine::SceneObject*>(Object().Children())) world.DestroyImmediate(child);
    _circles.clear();
    const int n = _animationData.numberOfCircles;
    const float r = _animationData.circlePositionRadius;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* node = Object().CreateChild("circle_" + std::to_string(i));
        // The angle starts at the top, hence sine for x and cosine for y. With 8 circles and
        // radius 40, circle 2 is at 90 degrees, so at (40, 0).
        const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(n);
        auto& rect = node->Rect();
        rect.sizeDelta = {2 * _animationData.circleRadius, 2 * _animationData.circleRadius};
        rect.anchoredPosition = {r * std::sin(a), r * std::cos(a)};
        auto& image = node->AddComponent<engine::Image>();
        image.sprite = _circleSprite;
        image.color = _animationData.circleGradient.Evaluate(1);
        image.raycastTarget = false;
        _circles.push_back(engine::RefTo(&image));
    }
    // The rebuilt sequence is paused, so a ring that was running has to be started again.
    const bool wasPlaying = _isAnimationPlaying;
    BuildSequence();
    if (wasPlaying) StartAnimation();
}

}  // namespace trelvik
