#pragma once

#include <functional>

#include "app/core/lifecycle/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

class UIStateBase;

// The dark layer under popups: it sits at the first screen's sorting order
// + 2 and stays while one popup replaces another. A tap on it goes back when
// the active state is a popup that allows it, or runs the override a popup
// has set instead.
class UIFaderPopup : public Singleton<UIFaderPopup> {
public:
    // ---- designer data
    engine::Image* _fader = nullptr;
    engine::Canvas* _canvas = nullptr;

    static constexpr float kAlpha = 0.9f;
    static constexpr double kDuration = 0.25;

    // Fades in under a popup opened over the old state; nothing without one.
    void Show(UIStateBase* oldScreen);
    // Fades out, then switches off; a tap override is dropped.
    void Hide();
    // The tap on the dark area.
    void OnFaderClick();
    // Runs the action instead of going back when the fader is tapped. The
    // override belongs to the state active when it is set (set it once the
    // popup is open) and is dropped when that popup closes or the fader hides.
    // An empty action drops it.
    void OverrideFaderClick(std::function<void()> action);
    // Drops the override when it belongs to the closing popup.
    void ClearFaderClickOverride(const UIStateBase* closingPopup);
    bool HasFaderClickOverride() const { return static_cast<bool>(_onFaderClickedOverride); }

    const engine::Tween& CurrentTween() const { return _tween; }

protected:
    void OnApplicationFocus(bool focused) override;

private:
    engine::Tween _tween;
    std::function<void()> _onFaderClickedOverride;
    const UIStateBase* _overrideOwner = nullptr;
};

}  // namespace trelvik
