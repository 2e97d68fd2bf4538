/*
 * Spreads a rating over the row: StarFill gives each star its share between 0 and 1, and SetRating
 * animates those shares one after another while SetRatingNoAnim writes them directly. The fills go
 * into the caller's sequence or into one owned by the row. Each star's tween has its own id, so
 * KillTweens can name it in either case.
 */
#include "app/trust/screen/UI_RatingStars.h"

#include <algorithm>

#include "app/core/logging/ChannelLoggers.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

namespace {

constexpr double kMinimalInterval = 0.0001;

// For 3.4 the star at index 2 gets 1.4 cut to 1, index 3 gets 0.4, and index 4 gets -0.6 raised to
// 0.
float StarFill(float value, int index) { return std::clamp(value - static_cast<float>(index), 0.0f, 1.0f); }

}  // namespace

std::string UI_RatingStars::TweenPrefix() const { return "UI_RatingStars:" + std::to_string(Object().Id()); }

std::string UI_RatingStars::StarTweenId(int index) const { return TweenPrefix() + ":star:" + std::to_string(index); }

void UI_RatingStars::KillTweens() {
    auto& tweens = engine::TweenManager::Of(GetWorld());
    tweens.Kill(TweenPrefix());
    for (int i = 0; i < static_cast<int>(_stars.size()); ++i) tweens.Kill(StarTweenId(i));
}

void UI_RatingStars::LogNoStars() const {
    TrustSystemLogger::Log([name = Object().Name()] { return "[UI_RatingStars] No star images assigned. " + name; },
                           LogSeverity::Warning);
}

engine::Sequence UI_RatingStars::SetRating(float value, std::optional<engine::Sequence> sequence,
                                           std::optional<float> overrideDuration) {
    auto& tweens = engine::TweenManager::Of(GetWorld());
    // Without stars the given sequence comes back untouched, or a new one comes back empty,
    // without the tiny interval.
    if (_stars.empty()) {
        LogNoStars();
        return sequence ? *sequence : tweens.NewSequence();
    }
    KillTweens();
    const double duration = overrideDuration.value_or(_duration);
    const int count = static_cast<int>(_stars.size());
    // The row's own length is the upper limit, so a value of 7 on five stars fills five.
    value = std::clamp(value, 0.0f, static_cast<float>(count));
    int filled = 0;
    for (int i = 0; i < count; ++i)
        if (value - static_cast<float>(i) > 0) ++filled;
    for (auto& star : _stars)
        if (auto* image = star.Get()) image->fillAmount = 0;
    if (!sequence) {
        sequence = tweens.NewSequence();
        // The row's own sequence stays alive after it completes, until KillTweens or its link ends
        // it.
        sequence->SetAutoKill(false).SetId(TweenPrefix()).SetLink(*this);
    }
    // Time is split evenly among the stars that fill, even a partly filled one: 3.4 in 0.5 seconds
    // makes four tweens of 0.125 each. The floor of 1 avoids dividing by zero when the rating is
    // 0.
    const double each = duration > 0 ? duration / std::max(filled, 1) : 0;
    bool appended = false;
    for (int i = 0; i < count; ++i) {
        auto* image = _stars[i].Get();
        const float target = StarFill(value, i);
        if (!image || target <= 0) continue;
        auto imageRef = _stars[i];
        auto fill = tweens.To([imageRef] { return imageRef ? imageRef->fillAmount : 0.0f; },
                              [imageRef](float v) {
                                  if (auto* live = imageRef.Get()) live->fillAmount = v;
                              },
                              target, each);
        fill.SetEase(_easeType).SetId(StarTweenId(i)).SetLink(*image);
        sequence->Append(fill);
        appended = true;
    }
    if (!appended) sequence->AppendInterval(kMinimalInterval);
    return *sequence;
}

// Running fills are not stopped here, so a caller must kill them first or they write over these
// values.
void UI_RatingStars::SetRatingNoAnim(float value) {
    if (_stars.empty()) {
        LogNoStars();
        return;
    }
    for (int i = 0; i < static_cast<int>(_stars.size()); ++i)
        if (auto* image = _stars[i].Get()) image->fillAmount = StarFill(value, i);
}

}  // namespace trelvik
