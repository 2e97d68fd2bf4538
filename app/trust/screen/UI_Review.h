#pragma once

#include <chrono>
#include <string>

#include "app/core/assets/ReviewData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

class LocalizedDate;
class LocalizedImage;
class LocalizedText;
class UI_RatingStars;

// One review card of the trust screen's carousel: avatar, author, text,
// date and stars. Shown animated, it fades in and grows a little, then its
// text types itself out while its stars fill.
class UI_Review : public engine::Component {
public:
    // ---- designer data
    engine::Ref<LocalizedImage> _reviewProfilePicture;
    engine::Ref<LocalizedText> _reviewAuthor;
    engine::Ref<LocalizedText> _reviewDescription;
    engine::Ref<LocalizedDate> _reviewDate;
    engine::Ref<UI_RatingStars> _ratingStars;
    // On this object.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _revealDuration = 0.25f;
    engine::Ease _revealEase = engine::Ease::OutCubic;
    float _startScale = 0.96f;
    float _contentAnimationDuration = 2.0f;
    // The typing and the stars start this far into the reveal.
    static constexpr double kContentDelaySeconds = 0.5;
    // A review without a date shows a day up to this many days back.
    static constexpr int kMaxRandomDaysBack = 15;

    void SetData(const ReviewData& review, bool animate);
    void KillTweens();

    // "UI_Review:" and the instance number; a single tween adds its key.
    std::string TweenGroupId() const;
    std::string TweenId(const std::string& key) const;
    // The review last set (for the carousel's tests and diagnostics).
    const ReviewData& Data() const { return _data; }

protected:
    void OnDisable() override { KillTweens(); }
    void OnDestroy() override { KillTweens(); }

private:
    void SetInteractive(bool on);
    static std::chrono::sys_seconds RecentDay();

    ReviewData _data;
};

}  // namespace trelvik
