#pragma once

#include <functional>

#include "app/core/lifecycle/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

class UIStateBase;

// The dark layer over a screen that leaves forward: it fades in over the old
// screen, which switches off when the fade ends; going back, it fades out
// from under the leaving screen.
class UIFaderScreen : public Singleton<UIFaderScreen> {
public:
    // ---- designer data
    engine::Image* _fader = nullptr;
    engine::Canvas* _canvas = nullptr;

    static constexpr float kAlpha = 0.75f;
    static constexpr double kDuration = 0.3;

    // Fades in over the old screen (sorting order + 1); when the fade ends the
    // fader switches off and onComplete runs. The fade is the screen's close tween.
    engine::Tween Show(UIStateBase* oldScreen, std::function<void()> onComplete);
    // Fades out just below the leaving state (sorting order − 1). A fade still
    // running is completed at once first; otherwise the fade starts at 0.75.
    void Hide(UIStateBase* oldState);

    const engine::Tween& CurrentTween() const { return _tween; }

protected:
    void OnApplicationFocus(bool focused) override;

private:
    engine::Tween _tween;
};

}  // namespace trelvik
