#pragma once

#include <vector>

#include "app/ui/widgets/IAnimatable.h"
#include "app/ui/widgets/UI_BehaviourAnimation.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

struct CirclesLoadingAnimationData {
    int numberOfCircles = 8;
    float circleRadius = 10;
    float circlePositionRadius = 40;
    engine::Gradient circleGradient;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
};

// A ring of circles whose colour and size run round it, one loop a second.
class CirclesLoadingAnimation : public UI_BehaviourAnimation, public IAnimatable {
public:
    static constexpr double kLoopDuration = 1.0;

    // ---- designer data
    std::string _circleSprite;
    CirclesLoadingAnimationData _animationData;

    void StartAnimation() override;
    void StopAnimation() override;
    // Makes the ring anew: numberOfCircles images "circle_<i>" on a circle,
    // the first at the top, going clockwise.
    void UpdateCircles();

    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    const std::vector<engine::Ref<engine::Image>>& Circles() const { return _circles; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildSequence();
    void ApplyStep(std::size_t circle, float value);

    std::vector<engine::Ref<engine::Image>> _circles;
    bool _isAnimationPlaying = false;
    engine::Sequence _sequence;
};

}  // namespace trelvik
