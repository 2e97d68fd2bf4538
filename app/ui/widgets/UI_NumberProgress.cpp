/*
 * Shows a count and its bar, either at once or through a tween sequence. Both paths share
 * _currentProgress: the instant one stores the new value there, while the animated one starts from
 * it and writes each step back. The fraction has no upper clamp, so a progress above the total
 * puts the bar's anchor beyond 1.
 */
#include "app/ui/widgets/UI_NumberProgress.h"

#include <cmath>
#include <string>

#include "app/core/utils/NumberExtensions.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

float UI_NumberProgress::Fraction(int progress, int total) {
    if (total <= 0) return 0.f;
    return static_cast<float>(progress) / static_cast<float>(total);
}

void UI_NumberProgress::SetProgress(int progress, int total) {
    // A later count-up starts from what is shown.
    _currentProgress = progress;
    if (auto* text = _text.Get()) text->text = NumberExtensions::Abbrev(progress) + "/" + NumberExtensions::Abbrev(total);
    if (auto* bar = _progressBar.Get()) bar->Rect().anchorMax = {Fraction(progress, total), 1};
}

engine::Sequence UI_NumberProgress::AnimateProgressBar(int progress, int total) {
    auto& tweens = engine::TweenManager::Of(GetWorld());
    engine::Ref<engine::SceneObject> bar = _progressBar;
    engine::Ref<engine::Text> text = _text;
    // The bar and text are captured as refs and tested on each call, so a target that goes away in
    // mid-animation is skipped.
    engine::Tween barTween = tweens.To([bar] { return bar ? bar->Rect().anchorMax : engine::Vector2{0, 1}; },
                                       [bar](engine::Vector2 anchor) {
                                           if (bar) bar->Rect().anchorMax = anchor;
                                       },
                                       engine::Vector2{Fraction(progress, total), 1}, kBarDuration);
    engine::Tween count = tweens.To([this] { return static_cast<float>(_currentProgress); },
                                    [this, text, total](float value) {
                                        // Rounds to the nearest whole number: counting from 2 to
                                        // 5, the halfway value 3.5 shows as 4.
                                        _currentProgress = static_cast<int>(std::lround(value));
                                        if (text)
                                            text->text = std::to_string(_currentProgress) + "/" + std::to_string(total);
                                    },
                                    static_cast<float>(progress), kCountDuration)
                              .SetEase(engine::Ease::Linear);
    // The count's callbacks capture a plain this, so the sequence is linked to this component.
    return tweens.NewSequence().Append(barTween).Join(count).SetLink(*this);
}

}  // namespace trelvik
