#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// A row of stars filled to a rating (3.4 fills three and 0.4 of the fourth),
// one star after the other.
class UI_RatingStars : public engine::Component {
public:
    // ---- designer data
    // Filled by their fill amount.
    std::vector<engine::Ref<engine::Image>> _stars;
    float _duration = 0.5f;
    engine::Ease _easeType = engine::Ease::OutCubic;
    int _maxStarsDefault = 5;

    // Appends the fill of every star to the sequence (a new one with this
    // row's id when none is given) and returns it: the whole fill lasts the
    // duration (the override when given), shared by the stars that fill. A
    // sequence with nothing to fill gets a tiny interval, so it has a length.
    engine::Sequence SetRating(float value, std::optional<engine::Sequence> sequence = std::nullopt,
                               std::optional<float> overrideDuration = std::nullopt);
    // Sets the fills at once.
    void SetRatingNoAnim(float value);

    // "UI_RatingStars:" and the instance number; each star's tween adds
    // ":star:" and its index.
    std::string TweenPrefix() const;
    std::string StarTweenId(int index) const;
    void KillTweens();

protected:
    void OnDisable() override { KillTweens(); }
    void OnDestroy() override { KillTweens(); }

private:
    void LogNoStars() const;
};

}  // namespace trelvik
