/*
 * Runs the tutorial's slides by step index, reusing two panels in turn. Activate resets the index
 * and the panels and plays step 0; NextStep advances the index and either plays that step or
 * finishes. PlayStepSequence owns the single _animation, in which the fader darkens while the
 * slide comes in, and whose completion tidies up for the next step. Closing is left to
 * TutorialSystem.
 */
#include "app/ui/tutorial/UI_Tutorial.h"

#include "app/core/analytics/FunnelEvents.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/tutorial/UI_TutorialStep.h"
#include "app/ui/tutorial/UI_TutorialStepGeneric.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

int UI_Tutorial::ScreenOrder() const {
    auto* layer = engine::Canvas::Of(Object());
    return layer ? layer->sortingOrder : 0;
}

// Parks the fader one of its own widths to the right instead of switching it off; PlayStepSequence
// brings it back to x = 0.
void UI_Tutorial::HideFader() {
    if (auto* fader = _faderRectTransform.Get())
        fader->Rect().anchoredPosition = {engine::RectUtility::Size(*fader).x, 0};
}

void UI_Tutorial::Activate() {
    UIBehaviourComponent::Activate();
    for (auto& button : _skipButtons)
        if (auto* live = button.Get()) live->SetActive(true);
    _currentStep = 0;
    FunnelEvents::TryLogFunnelEvent("intro_slide_1");
    if (auto* first = _tutorialStep1.Get(); first && !_androidTutorialSteps.empty())
        first->SetData(_androidTutorialSteps.front());
    for (auto* panel : {static_cast<UI_TutorialStepGeneric*>(_tutorialStep1.Get()),
                        static_cast<UI_TutorialStepGeneric*>(_tutorialStep2.Get()), _tutorialStepGenreSelect.Get()})
        if (panel) panel->Hide();
    if (auto* fader = _faderRectTransform.Get()) fader->SetActive(true);
    HideFader();
    PlayStepSequence(1);
}

void UI_Tutorial::Deactivate() {
    UIBehaviourComponent::Deactivate();
    // Takes back the orders raised by the steps, so panels and fader return to the screen's own
    // level.
    const int order = ScreenOrder();
    if (auto* fader = _fader.Get()) fader->sortingOrder = order;
    for (auto* panel : {_tutorialStep1.Get(), _tutorialStep2.Get()})
        if (panel) panel->SetSortingOrder(order);
}

void UI_Tutorial::PlayStepSequence(int orderOffset, UI_TutorialStepGeneric* slide) {
    // A slide still sliding in is put in its place first.
    _animation.Kill(true);
    _animation = engine::Tweens::NewSequence(GetWorld());
    // The completion callback captures this, so the sequence is linked to the component's
    // lifetime.
    _animation.SetLink(*this);

    // With the screen at 10 and offset 0, step 1 gives fader 12 and slide 13, and step 2 gives 14
    // and 15, above the panel still showing.
    const int order = orderOffset + ScreenOrder() + 2 * _currentStep;
    if (auto* image = _faderImage.Get()) {
        image->SetAlpha(0);
        _animation.Insert(0, engine::Tweens::Fade(*image, kFaderAlpha, kFadeSeconds));
    }
    if (auto* fader = _fader.Get()) fader->sortingOrder = order;
    // Has to come after Kill(true), as the completion of the old sequence parks the fader to the
    // side.
    if (auto* fader = _faderRectTransform.Get()) fader->Rect().anchoredPosition = {0, 0};

    // Steps 0 and 2 use the first panel and step 1 the second, so the panel being filled is not
    // the one on view.
    const bool even = _currentStep % 2 == 0;
    UI_TutorialStep* stepPanel = even ? _tutorialStep1.Get() : _tutorialStep2.Get();
    UI_TutorialStepGeneric* previous = even ? _tutorialStep2.Get() : _tutorialStep1.Get();
    UI_TutorialStepGeneric* shown = slide ? slide : stepPanel;
    if (stepPanel && shown == stepPanel && _currentStep >= 0 &&
        _currentStep < static_cast<int>(_androidTutorialSteps.size()))
        stepPanel->SetData(_androidTutorialSteps[static_cast<std::size_t>(_currentStep)]);
    if (shown) _animation.Insert(0, shown->ShowAnimated(order + 1));

    const bool genre = shown && shown == _tutorialStepGenreSelect.Get();
    engine::Ref<UI_TutorialStepGeneric> previousRef = engine::RefTo(previous);
    // The previous panel stays until the new slide covers it; hiding it earlier would bare the
    // screen behind.
    _animation.OnComplete([this, previousRef, genre] {
        HideFader();
        if (auto* panel = previousRef.Get(); panel && !genre) panel->Hide();
    });
}

void UI_Tutorial::NextStep() {
    const int old = _currentStep;
    ++_currentStep;
    const int count = static_cast<int>(_androidTutorialSteps.size());
    // Reached with no steps at all, or by another call after the last step: with three steps,
    // index 3 finishes below and index 4 ends here, without logging an event.
    if (_currentStep > count) {
        Finish();
        return;
    }
    FunnelEvents::TryLogFunnelEvent(old == 0 ? "intro_slide_2" : "intro_slide_3");
    if (_currentStep < count)
        PlayStepSequence(0);
    else
        Finish();
}

void UI_Tutorial::Skip() { Finish(); }

void UI_Tutorial::Finish() {
    if (auto* system = TutorialSystem::Instance()) system->OnTutorialCompleted();
}

}  // namespace trelvik
