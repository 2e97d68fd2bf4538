#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UI_Rating;
class UI_ReviewScroll;

// The trust screen's view: when the screen opens it shows the ratings that
// pass their thresholds (the others stay hidden). Continue leaves the
// screen; skip leaves it and skips the first-run tutorial too.
class UI_Trust : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<UI_Rating> _trustpilotRating;
    engine::Ref<UI_Rating> _storeRating;
    // Laid out when the screen opens, emptied when it closes.
    engine::Ref<UI_ReviewScroll> _reviewScroll;

    void Activate() override;
    void Deactivate() override;

    void InitializeTrust();
    void PrepareRatings();
    void ApplyTrustpilotRating();
    void ApplyStoreRating();
    // The continue button (and the back key).
    void NextStep();
    // The skip button.
    void SkipTutorial();
};

}  // namespace trelvik
