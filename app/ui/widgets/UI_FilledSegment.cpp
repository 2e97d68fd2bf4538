/*
 * Shows one segment as filled or empty, either at once or with a fill and a highlight flash. The
 * two routines work on separate images, and each waits until its own tween is complete or no
 * longer active. Their tweens are linked to this component, and the callbacks check their
 * references because they run on later frames.
 */
#include "app/ui/widgets/UI_FilledSegment.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

void UI_FilledSegment::SetFilled() {
    IsFilled = true;
    if (auto* filled = _filled.Get()) {
        filled->SetEnabled(true);
        filled->SetAlpha(1);
    }
}

void UI_FilledSegment::SetEmpty() {
    IsFilled = false;
    if (auto* filled = _filled.Get()) filled->SetEnabled(false);
}

engine::Routine UI_FilledSegment::AnimateFill() {
    auto* filled = _filled.Get();
    // Without a fill image the routine ends at once and IsFilled stays unchanged.
    if (!filled) co_return;
    filled->SetEnabled(true);
    // Set at the start, so the segment already counts as filled while the animation runs.
    IsFilled = true;
    engine::Ref<engine::SceneObject> node = filled->Object().SelfRef();
    // The right anchor goes from 0 to 1 of the parent's width, which stretches the image out to
    // the right.
    node->Rect().anchorMax.x = 0;
    engine::Tween fill = engine::TweenManager::Of(GetWorld())
                             .To([node] { return node ? node->Rect().anchorMax.x : 1.f; },
                                 [node](float x) {
                                     if (node) node->Rect().anchorMax.x = x;
                                 },
                                 1.f, kFillDuration)
                             .SetLink(*this);
    // Also checks IsActive, so that a tween that ends without completing does not keep the routine
    // waiting.
    auto filling = [fill] { return fill.IsActive() && !fill.IsComplete(); };
    co_await engine::WaitWhile(filling);
}

engine::Routine UI_FilledSegment::AnimateHighlight() {
    engine::Ref<engine::Image> highlight = _highlight;
    if (!highlight) co_return;
    highlight->SetEnabled(true);
    // Starts transparent, so that enabling the image does not show it before the fade.
    highlight->SetAlpha(0);
    auto& tweens = engine::TweenManager::Of(GetWorld());
    auto alpha = [highlight] { return highlight ? highlight->color.a : 0.f; };
    auto setAlpha = [highlight](float a) {
        if (highlight) highlight->SetAlpha(a);
    };
    // Fades in, holds, fades out and then disables the image, which takes two fade durations plus
    // the hold.
    engine::Sequence flash = tweens.NewSequence();
    flash.Append(tweens.To(alpha, setAlpha, 1.f, kHighlightFadeDuration))
        .AppendInterval(kHighlightHold)
        .Append(tweens.To(alpha, setAlpha, 0.f, kHighlightFadeDuration))
        .AppendCallback([highlight] {
            if (highlight) highlight->SetEnabled(false);
        })
        .SetLink(*this);
    auto flashing = [flash] { return flash.IsActive() && !flash.IsComplete(); };
    co_await engine::WaitWhile(flashing);
}

}  // namespace trelvik
