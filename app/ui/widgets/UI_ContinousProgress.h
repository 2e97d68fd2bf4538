#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/elements/ProgressBarElement.h"
#include "app/ui/widgets/ISegmentedProgressBar.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A progress bar that fills continuously: `progress` of `total` equal
// segments, with an optional "3/10" text (abbreviated numbers). Animated
// fills ease out over a value from `from` to `to`. A total of 0 or less
// shows a full bar once the progress reaches it and an empty one before.
class UI_ContinousProgress : public ComplexComponent, public ISegmentedProgressBar {
public:
    static constexpr double PROGRESS_ANIMATION_DURATION = 0.3;

    // ---- designer data
    engine::Ref<ProgressBarElement> _progressBarElement;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::SceneObject> _barFill;

    void SetProgress(int progress, int total) override;
    engine::Routine AnimateFill(int from, int to) override;
    engine::Routine AnimateFill(int from, int to, double duration);
    // The same fill started without waiting.
    void Animate(int from, int to);
    // Animates from the last progress to index + 1.
    void FillSegment(int index) override;
    // The middle of segment max(index - 1, 0) in world space; the left edge
    // with a total of 0 or less.
    engine::Vector2 GetSegmentPosition(int index) const override;

    int LastProgress() const { return _lastProgress; }
    int TotalProgress() const { return _totalProgress; }
    float Fill() const;
    // The fill of `value` of the total.
    static float FillOf(double value, int total);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Animate(int from, int to, double duration);
    void ApplyWidth();
    void Show(double value);

    float _width = 0;
    int _lastProgress = 0;
    int _totalProgress = 0;
    engine::Tween _progressTween;
};

}  // namespace trelvik
