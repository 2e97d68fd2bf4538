/*
 * Fills one review card and either shows it finished or plays its entrance. SetData first kills
 * the card's running tweens and blocks taps, then sets the content; the still path restores full
 * size and opacity at once, while the animated path builds one chain whose completion lets taps
 * through again. Calling it again on the same card is expected, since the carousel reuses cards.
 */
#include "app/trust/screen/UI_Review.h"

#include <random>

#include "app/core/utils/TextAnimationExtensions.h"
#include "app/core/utils/TimeUtility.h"
#include "app/trust/screen/UI_RatingStars.h"
#include "app/ui/localization/LocalizedDate.h"
#include "app/ui/localization/LocalizedImage.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

std::string UI_Review::TweenGroupId() const { return "UI_Review:" + std::to_string(Object().Id()); }

std::string UI_Review::TweenId(const std::string& key) const { return TweenGroupId() + ":" + key; }

void UI_Review::KillTweens() {
    auto& tweens = engine::TweenManager::Of(GetWorld());
    tweens.Kill(TweenGroupId());
    // These keys must match the ones SetData gives its tweens; a tween with a new key has to be
    // added here.
    for (const char* key : {"chain", "fade", "scale"}) tweens.Kill(TweenId(key));
}

void UI_Review::SetInteractive(bool on) {
    if (auto* group = _canvasGroup.Get()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

std::chrono::sys_seconds UI_Review::RecentDay() {
    // Seeded on the first call and then shared by all cards, so the days vary from card to card.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> days(0, kMaxRandomDaysBack);
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(TimeUtility::DeviceUtcNow());
    // Both ends are included: 0 keeps the current moment and 15 goes back fifteen whole days at
    // the same time of day.
    return now - std::chrono::days(days(generator));
}

void UI_Review::SetData(const ReviewData& review, bool animate) {
    KillTweens();
    _data = review;
    SetInteractive(false);
    if (auto* picture = _reviewProfilePicture.Get()) picture->SetLocalizationKey(review.profilePictureUrlLocalizedKey);
    if (auto* author = _reviewAuthor.Get()) author->SetLocalizationKey(review.authorNameLocalizedKey);
    auto* description = _reviewDescription.Get();
    engine::Text* text = description ? description->Component() : nullptr;
    if (description) {
        if (animate && text) TextAnimationExtensions::PrepareForAnimation(*text);
        description->SetLocalizationKey(review.reviewTextLocalizedKey);
    }
    // A review without a date draws a new day on each SetData, so it can show another date when it
    // returns to the row. RecentDay runs even when a date is present, because the argument is
    // evaluated first.
    if (auto* date = _reviewDate.Get()) date->SetDateTime(review.date.value_or(RecentDay()));

    auto* stars = _ratingStars.Get();
    if (!animate) {
        // A killed entrance may have left the card half transparent and small, so both are put
        // back to their end values.
        if (auto* group = _canvasGroup.Get()) group->alpha = 1;
        Object().Rect().localScale = {1, 1};
        if (text) TextAnimationExtensions::KillTextTweens(*text);
        if (stars) stars->SetRatingNoAnim(static_cast<float>(review.stars));
        SetInteractive(true);
        return;
    }
    auto& tweens = engine::TweenManager::Of(GetWorld());
    auto* group = _canvasGroup.Get();
    if (group) group->alpha = 0;
    Object().Rect().localScale = {_startScale, _startScale};
    auto chain = tweens.NewSequence();
    chain.SetId(TweenId("chain")).SetLink(*this);
    if (group) chain.Join(engine::Tweens::Fade(*group, 1, _revealDuration).SetEase(_revealEase).SetId(TweenId("fade")));
    chain.Join(engine::Tweens::Scale(Object(), 1.0f, _revealDuration).SetEase(_revealEase).SetId(TweenId("scale")));
    // With the default values the card is fully in at 0.25 seconds, typing and stars run from 0.5
    // to 2.5, and taps are accepted after that.
    if (text)
        chain.Insert(kContentDelaySeconds, TextAnimationExtensions::AnimateTypewriter(*text, _contentAnimationDuration,
                                                                                      engine::Ease::Linear));
    if (stars) {
        // A fill of its own that ends with the chain (the row's own sequence
        // would outlive it).
        auto fill = tweens.NewSequence();
        // The returned sequence is ignored because the stars are appended to the one passed in.
        // The duration override makes them fill for as long as the text types.
        stars->SetRating(static_cast<float>(review.stars), fill, _contentAnimationDuration);
        chain.Insert(kContentDelaySeconds, fill);
    }
    auto self = engine::RefTo(this);
    // The weak reference keeps a late completion from touching a card that is gone.
    chain.OnComplete([self] {
        if (auto* live = self.Get()) live->SetInteractive(true);
    });
}

}  // namespace trelvik
