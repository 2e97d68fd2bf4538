#include "app/core/utils/TextAnimationExtensions.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

std::string TextAnimationExtensions::TweenId(const engine::Text& text) {
    return "Typewriter:" + std::to_string(text.Object().Id());
}

engine::Tween TextAnimationExtensions::AnimateTypewriter(engine::Text& text, double duration,
                                                         engine::Ease ease, bool forceMeshUpdateEachFrame) {
    (void)forceMeshUpdateEachFrame;
    text.SetAlpha(1.f);
    text.maxVisibleCharacters = 0;
    const float count = static_cast<float>(text.CharacterCount());
    engine::Text* target = &text;
    auto showAll = [target] { target->maxVisibleCharacters = engine::Text::kAllCharacters; };
    engine::Tween tween = engine::TweenManager::Of(text.GetWorld())
                              .To([target] { return static_cast<float>(target->maxVisibleCharacters); },
                                  [target](float visible) {
                                      target->maxVisibleCharacters = static_cast<int>(std::lround(visible));
                                  },
                                  count, duration);
    // Linked to the text, the tween dies with it without touching it again.
    tween.SetLink(text).SetId(TweenId(text)).SetEase(ease).OnComplete(showAll).OnKill(showAll);
    return tween;
}

void TextAnimationExtensions::PrepareForAnimation(engine::Text& text) {
    text.SetAlpha(0.f);
}

void TextAnimationExtensions::KillTextTweens(engine::Text& text) {
    engine::TweenManager::Of(text.GetWorld()).Kill(TweenId(text));
}

}  // namespace trelvik
