#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace trelvik {

class LocalizedText_Dynamic;
class UI_RatingStars;

// One rating of the trust screen: the score with one decimal, its stars and
// the line that tells how many reviews it rests on. It appears with a fade
// and a slight growth while the numbers count up and the stars fill.
class UI_Rating : public engine::Component {
public:
    // ---- designer data
    engine::Ref<engine::Text> rating;
    engine::Ref<UI_RatingStars> _ratingStars;
    // Takes the abbreviated count as its argument.
    engine::Ref<LocalizedText_Dynamic> _basedOnReviews;
    // On this object.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _duration = 0.5f;
    engine::Ease _easeType = engine::Ease::OutCubic;
    float _appearDuration = 0.35f;
    engine::Ease _appearEase = engine::Ease::OutCubic;
    float _startScale = 0.96f;

    // Switched off, transparent, slightly small, taking no taps.
    void PrepareHidden();
    // Shows the view and counts the score up to `value` (0 to 5) and the
    // count up to `count` (a negative one as 0).
    void RevealRating(float value, std::int64_t count);
    void KillAllTweens();

    // "UI_Rating:" and the instance number.
    std::string TweenGroupId() const;
    float ShownScore() const { return _shownScore; }
    std::int64_t ShownCount() const { return _shownCount; }
    const engine::Sequence& Reveal() const { return _reveal; }

protected:
    void OnDisable() override { KillAllTweens(); }
    void OnDestroy() override { KillAllTweens(); }

private:
    void ShowScore(float value);
    void ShowCount(double value);
    void SetInteractive(bool on);

    float _shownScore = 0;
    std::int64_t _shownCount = 0;
    engine::Sequence _reveal;
};

}  // namespace trelvik
