#pragma once

#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace trelvik {

// Text animations over the tween library.
struct TextAnimationExtensions {
    // Makes the text fully opaque with no visible character, then animates
    // the visible count from 0 to the text's character count (tags excluded,
    // an inline sprite counting one) over `duration` seconds with the ease.
    // The tween carries the text's id (TweenId) and dies with the text; when
    // it ends or is killed every character becomes visible. The headless text
    // has no mesh: it shows the visible count as it stands on every read, so
    // forceMeshUpdateEachFrame has nothing more to rebuild.
    static engine::Tween AnimateTypewriter(engine::Text& text, double duration, engine::Ease ease,
                                           bool forceMeshUpdateEachFrame = false);

    // Makes the text fully transparent, ready for an animation to show it.
    static void PrepareForAnimation(engine::Text& text);

    // Kills the animation with the text's id (which shows every character).
    static void KillTextTweens(engine::Text& text);

    // "Typewriter:" followed by the instance number of the text's object.
    static std::string TweenId(const engine::Text& text);
};

}  // namespace trelvik
