/*
 * Covers the change between two screens with a dark layer. Show darkens over the screen that
 * leaves and reports through onComplete; Hide clears the darkness beneath a state left backwards.
 * Both keep their fade in _tween, which OnApplicationFocus finishes early when the app comes back.
 */
#include "app/ui/transitions/UIFaderScreen.h"

#include "app/ui/states/UIStateBase.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

engine::Tween UIFaderScreen::Show(UIStateBase* oldScreen, std::function<void()> onComplete) {
    if (!_fader || !_canvas) {
        // Without a fader the callback runs at once, before Show returns, so the caller's closing
        // still finishes.
        if (onComplete) onComplete();
        return {};
    }
    _canvas->SetEnabled(true);
    _fader->SetAlpha(0);
    // A screen at 10 puts the fader at 11; with no order to read, the canvas keeps its last one.
    if (auto order = UIStateBase::SortingOrderOf(oldScreen)) _canvas->sortingOrder = *order + 1;
    auto canvas = engine::RefTo(_canvas);
    _tween = engine::Tweens::Fade(*_fader, kAlpha, kDuration)
                 .OnComplete([canvas, onComplete = std::move(onComplete)] {
                     if (auto* live = canvas.Get()) live->SetEnabled(false);
                     if (onComplete) onComplete();
                 });
    return _tween;
}

void UIFaderScreen::Hide(UIStateBase* oldState) {
    if (!_fader || !_canvas) return;
    if (_tween.IsActive() && _tween.IsPlaying()) {
        _tween.Kill(true);
    } else {
        _canvas->SetEnabled(true);
        _fader->SetAlpha(kAlpha);
    }
    // A leaving state at 10 puts the fader at 9, so the state itself isn't darkened.
    if (auto order = UIStateBase::SortingOrderOf(oldState)) _canvas->sortingOrder = *order - 1;
    auto canvas = engine::RefTo(_canvas);
    _tween = engine::Tweens::Fade(*_fader, 0, kDuration).OnComplete([canvas] {
        if (auto* live = canvas.Get()) live->SetEnabled(false);
    });
}

void UIFaderScreen::OnApplicationFocus(bool focused) {
    if (!focused || !_canvas || !_canvas->Enabled()) return;
    // Complete comes before Kill(false) so that an onComplete still waiting is run, not dropped.
    _tween.Complete();
    _tween.Kill(false);
    if (_fader) _fader->SetAlpha(0);
    _canvas->SetEnabled(false);
}

}  // namespace trelvik
