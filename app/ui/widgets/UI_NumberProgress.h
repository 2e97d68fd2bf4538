#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A progress shown as "progress/total" beside a bar whose right anchor is the
// fraction done. A total of 0 or less shows an empty bar.
class UI_NumberProgress : public ComplexComponent {
public:
    static constexpr double kBarDuration = 0.15;
    static constexpr double kCountDuration = 0.25;

    // ---- designer data
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::SceneObject> _progressBar;

    int CurrentProgress() const { return _currentProgress; }

    // Abbreviated numbers ("1.2K/5K") and the bar at once.
    void SetProgress(int progress, int total);
    // The bar moves to the fraction while the text counts from the current
    // progress up (or down) to the new one in plain numbers.
    engine::Sequence AnimateProgressBar(int progress, int total);

    // progress / total; 0 when total is 0 or less.
    static float Fraction(int progress, int total);

private:
    int _currentProgress = 0;
};

}  // namespace trelvik
