#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

class RateUsController;

// One star of the star row: a tap rates with its stars.
class UI_RateButton : public ButtonElement {
public:
    // ---- designer data
    std::string _defaultSprite;
    std::string _selectedSprite;
    int _stars = 0;
    engine::Ref<RateUsController> _controller;
    engine::Ref<engine::Image> _image;

    void SetController(RateUsController* controller) { _controller = engine::RefTo(controller); }
    void SetSelected(bool selected);
    bool IsSelected() const;

protected:
    void OnButtonClick() override;

private:
    engine::Image* Image();
};

// The single rate button shown instead of the stars: it goes on with the
// review flow without a rating.
class UI_RateButton_iOS : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// The star picker of a rate popup: each time the popup opens, the row of
// five stars when "rate_popup_stars_enabled" is true, else the single rate
// button. A tap on a star lights it and those below it; the rating follows a
// moment later (a later tap replaces it).
class RateUsController : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _androidContainer;
    std::vector<engine::Ref<UI_RateButton>> _rateButtons;
    engine::Ref<engine::SceneObject> _iosContainer;
    // The store rate popup's picker; the Trustpilot rate popup's is not.
    bool _isStoreReview = true;

    void OnRateButtonClicked(int stars);
    void Activate() override;

private:
    static engine::Routine RateAfterDelay(engine::Ref<RateUsController> self, int stars);

    std::optional<engine::RoutineHandle> _pendingRating;
};

}  // namespace trelvik
