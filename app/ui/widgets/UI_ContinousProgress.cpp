/*
 * Draws progress as a fill amount and a text, set at once or by a tween. Both ways go through
 * Show, which reads `_totalProgress`, so SetProgress has to give the total before a fill is
 * animated. A single tween handle is shared, and each new progress or fill kills the one before.
 * Separately, Update watches the width of the object and refits the bar when it changes.
 */
#include "app/ui/widgets/UI_ContinousProgress.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/core/utils/NumberExtensions.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

// 3 of 10 gives 0.3 and 12 of 10 is held at 1. A total of 0 or less is handled first, which avoids
// the division.
float UI_ContinousProgress::FillOf(double value, int total) {
    if (total <= 0) return value >= total ? 1.f : 0.f;
    return static_cast<float>(std::clamp(value / total, 0.0, 1.0));
}

float UI_ContinousProgress::Fill() const {
    auto* element = _progressBarElement.Get();
    return element ? element->FillAmount() : 0.f;
}

void UI_ContinousProgress::OnEnable() { ApplyWidth(); }

void UI_ContinousProgress::Update() {
    if (engine::RectUtility::Size(Object()).x != _width) ApplyWidth();
}

void UI_ContinousProgress::OnDestroy() {
    _progressTween.Kill();
    ComplexComponent::OnDestroy();
}

void UI_ContinousProgress::ApplyWidth() {
    _width = engine::RectUtility::Size(Object()).x;
    if (auto* fill = _barFill.Get())
        engine::RectUtility::SetSizeWithCurrentAnchors(*fill, engine::Axis::Horizontal, _width);
    // Setting the same amount again makes the element apply it after the fill's size has changed.
    if (auto* element = _progressBarElement.Get()) element->SetFillAmount(element->FillAmount());
}

// Takes a fraction so that the bar moves smoothly between segments, while the text shows whole
// numbers: 2.5 reads as 2 and 3.5 as 4.
void UI_ContinousProgress::Show(double value) {
    if (auto* element = _progressBarElement.Get()) element->SetFillAmount(FillOf(value, _totalProgress));
    if (auto* text = _progressText.Get()) {
        // Halves to even, as the designers' tool rounds.
        const auto shown = static_cast<std::int64_t>(std::nearbyint(value));
        text->text = NumberExtensions::Abbrev(shown) + "/" + NumberExtensions::Abbrev(_totalProgress);
    }
}

void UI_ContinousProgress::SetProgress(int progress, int total) {
    // A tween left running would overwrite the new progress on its next step.
    _progressTween.Kill();
    _lastProgress = progress;
    _totalProgress = total;
    Show(progress);
}

engine::Routine UI_ContinousProgress::AnimateFill(int from, int to) {
    return AnimateFill(from, to, PROGRESS_ANIMATION_DURATION);
}

engine::Routine UI_ContinousProgress::AnimateFill(int from, int to, double duration) {
    Animate(from, to, duration);
    // Keeps a handle to this fill, as a later one replaces `_progressTween` and this wait must not
    // move over to it.
    engine::Tween tween = _progressTween;
    auto playing = [tween] { return tween.IsPlaying(); };
    co_await engine::WaitWhile(playing);
}

void UI_ContinousProgress::Animate(int from, int to) { Animate(from, to, PROGRESS_ANIMATION_DURATION); }

void UI_ContinousProgress::Animate(int from, int to, double duration) {
    _progressTween.Kill();
    // The tween runs from 0 to 1 and the setter maps that to progress: from 2 to 5, a value of 0.5
    // shows 3.5. The getter and setter share this number, which lives as long as they do.
    auto t = std::make_shared<float>(0.f);
    engine::Ref<UI_ContinousProgress> self = engine::RefTo(this);
    Show(from);
    _progressTween = engine::TweenManager::Of(GetWorld())
                         .To([t] { return *t; },
                             [t, self, from, to](float value) {
                                 *t = value;
                                 if (self) self->Show(from + std::clamp(value, 0.f, 1.f) * (to - from));
                             },
                             1.f, duration)
                         .SetEase(engine::Ease::OutCubic)
                         .SetLink(*this)
                         .OnComplete([self, to] {
                             if (!self) return;
                             // Recorded only on completion. A fill that is killed midway leaves
                             // the last progress as it was, and FillSegment starts from there.
                             self->_lastProgress = to;
                             self->Show(to);
                         });
}

void UI_ContinousProgress::FillSegment(int index) { Animate(_lastProgress, index + 1); }

// With a total of 10 and a width of 200, index 3 lies 2.5 * 200 / 10 = 50 from the left edge.
// Indexes 0 and 1 both give 10.
engine::Vector2 UI_ContinousProgress::GetSegmentPosition(int index) const {
    const engine::Rect local = engine::RectUtility::LocalRect(Object());
    float x = local.x;
    if (_totalProgress > 0)
        x += (static_cast<float>(std::max(index - 1, 0)) + 0.5f) * _width / static_cast<float>(_totalProgress);
    return engine::RectUtility::TransformPoint(Object(), {x, 0});
}

}  // namespace trelvik
