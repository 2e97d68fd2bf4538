#pragma once

#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/tutorial/TutorialStepData.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

class UI_TutorialStep;
class UI_TutorialStepGeneric;

// The tutorial screen's slides. Each slide slides in from the right over a
// darkening fader, on the two slide panels in turn; every new slide and its
// fader are drawn above the one before (orders counted from the screen's own
// drawing order), and when the slide is in, the fader and the previous panel
// are put out of sight. Next shows the following slide, or finishes after
// the last; skip finishes at once.
class UI_Tutorial : public UIBehaviourComponent {
public:
    static constexpr float kFaderAlpha = 0.75f;
    static constexpr double kFadeSeconds = 0.3;

    // ---- designer data
    std::vector<TutorialStepData> _androidTutorialSteps;
    engine::Ref<UI_TutorialStep> _tutorialStep1;
    engine::Ref<UI_TutorialStep> _tutorialStep2;
    // A further panel, kept out of sight by this flow.
    engine::Ref<UI_TutorialStepGeneric> _tutorialStepGenreSelect;
    engine::Ref<engine::Canvas> _fader;
    engine::Ref<engine::Image> _faderImage;
    engine::Ref<engine::SceneObject> _faderRectTransform;
    // Switched on when the tutorial opens.
    std::vector<engine::Ref<engine::SceneObject>> _skipButtons;

    const std::vector<TutorialStepData>& TutorialSteps() const { return _androidTutorialSteps; }
    int CurrentStep() const { return _currentStep; }
    // The slide animation that runs, if any.
    const engine::Sequence& Animation() const { return _animation; }

    // The next-step button.
    void NextStep();
    // The skip button.
    void Skip();

    void Activate() override;
    void Deactivate() override;

private:
    // Shows the slide (none: the panel of the current step) with its fader,
    // drawn k + B + 2 × step (+1 for the slide), B the screen's own order.
    void PlayStepSequence(int orderOffset, UI_TutorialStepGeneric* slide = nullptr);
    void Finish();
    void HideFader();
    int ScreenOrder() const;

    int _currentStep = 0;
    engine::Sequence _animation;
};

}  // namespace trelvik
