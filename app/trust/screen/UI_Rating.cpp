/*
 * Plays the entrance of one rating as a single sequence: fade, growth, star fill and both counting
 * numbers run side by side, and taps are accepted once all of them end. PrepareHidden sets the
 * starting look, and RevealRating sets it again itself, so it also works without that call. The
 * tweens carry this instance's group id, which lets KillAllTweens stop them before a new reveal or
 * when the object goes off.
 */
#include "app/trust/screen/UI_Rating.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/utils/NumberExtensions.h"
#include "app/trust/screen/UI_RatingStars.h"
#include "app/ui/localization/LocalizedText_Dynamic.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace trelvik {

std::string UI_Rating::TweenGroupId() const { return "UI_Rating:" + std::to_string(Object().Id()); }

void UI_Rating::KillAllTweens() {
    engine::TweenManager::Of(GetWorld()).Kill(TweenGroupId());
    // The star tweens carry the row's own ids, so killing this group's id does not name them.
    if (auto* stars = _ratingStars.Get()) stars->KillTweens();
}

void UI_Rating::SetInteractive(bool on) {
    if (auto* group = _canvasGroup.Get()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

void UI_Rating::PrepareHidden() {
    KillAllTweens();
    Object().SetActive(false);
    if (auto* group = _canvasGroup.Get()) group->alpha = 0;
    SetInteractive(false);
    static_cast<engine::Node&>(Object()).Rect().localScale = {_startScale, _startScale};
}

void UI_Rating::ShowScore(float value) {
    _shownScore = value;
    // One decimal, whatever the language.
    char text[32];
    // A value of 4.66 becomes "4.7"; the passing values of the count-up are rounded the same way.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    if (auto* label = rating.Get()) label->text = text;
}

void UI_Rating::ShowCount(double value) {
    // The tween runs on doubles, so each step is rounded to a whole count before it is
    // abbreviated.
    _shownCount = static_cast<std::int64_t>(std::llround(value));
    if (auto* label = _basedOnReviews.Get()) label->SetFormatArg(0, NumberExtensions::Abbrev(_shownCount));
}

void UI_Rating::RevealRating(float value, std::int64_t count) {
    KillAllTweens();
    auto& node = static_cast<engine::Node&>(Object());
    node.SetActive(true);
    auto* group = _canvasGroup.Get();
    if (group) group->alpha = 0;
    node.Rect().localScale = {_startScale, _startScale};
    SetInteractive(false);

    auto& tweens = engine::TweenManager::Of(GetWorld());
    auto sequence = tweens.NewSequence();
    sequence.SetId(TweenGroupId()).SetLink(*this);
    if (group) sequence.Join(engine::Tweens::Fade(*group, 1, _appearDuration).SetEase(_appearEase));
    sequence.Join(engine::Tweens::Scale(node, 1.0f, _appearDuration).SetEase(_appearEase));
    double numbersDuration = _duration;
    if (auto* stars = _ratingStars.Get()) {
        auto fill = tweens.NewSequence();
        stars->SetRating(value, fill);
        // The numbers never stop before the stars: with a _duration of 0.5 and a star fill of 0.8
        // seconds they count for 0.8. The fill's length is known only after SetRating has appended
        // to it.
        numbersDuration = std::max(numbersDuration, fill.FullDuration());
        sequence.Join(fill);
    }
    auto self = engine::RefTo(this);
    const float score = std::clamp(value, 0.0f, 5.0f);
    const double shownCount = static_cast<double>(std::max<std::int64_t>(count, 0));
    // The getter returns the number last shown, so a repeated reveal counts on from there, for
    // example from 4.2 to 4.6, and not from zero.
    sequence.Join(tweens
                      .To([self] { return self ? self->_shownScore : 0.0f; },
                          [self](float v) {
                              if (auto* live = self.Get()) live->ShowScore(v);
                          },
                          score, numbersDuration)
                      .SetEase(_easeType));
    sequence.Join(tweens
                      .ToDouble([self] { return self ? static_cast<double>(self->_shownCount) : 0.0; },
                                [self](double v) {
                                    if (auto* live = self.Get()) live->ShowCount(v);
                                },
                                shownCount, numbersDuration)
                      .SetEase(_easeType));
    sequence.OnComplete([self] {
        if (auto* live = self.Get()) live->SetInteractive(true);
    });
    _reveal = sequence;
    // Writes the starting numbers into the labels now, so they do not keep their old text until
    // the first tween step.
    ShowScore(_shownScore);
    ShowCount(static_cast<double>(_shownCount));
}

}  // namespace trelvik
