#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIStateBase;

// The first-run tutorial: the start-up shows it once and waits until the
// user has gone through its slides or skipped them.
class TutorialSystem : public Singleton<TutorialSystem> {
public:
    // ---- designer data: the state that shows the tutorial screen.
    UIStateBase* _tutorialState = nullptr;

    // A start-up step: ends at once when the stored flag says the main
    // tutorial was shown (or it has finished in this run); else opens the
    // tutorial and waits until it finishes. A tutorial state that nothing
    // draws is logged and the start-up goes on without it.
    engine::Routine Initialize();
    // Opens the tutorial, without waiting.
    void StartTutorial();
    // The tutorial is done (its last slide, its skip button, or the trust
    // screen skipping it); the waiting start-up step goes on.
    void OnTutorialCompleted();
    void ClearSkipFeedbackAfterTutorial() { _canShowForceFeedbackAfterTutorial = false; }

    bool IsTutorialFinished() const { return _tutorialFinished; }
    bool CanShowForceFeedbackAfterTutorial() const { return _canShowForceFeedbackAfterTutorial; }
    // The start-up stands at the tutorial, waiting for the user.
    bool IsWaitingForUser() const { return _waitingForUser; }

private:
    bool _tutorialFinished = false;
    bool _canShowForceFeedbackAfterTutorial = false;
    bool _waitingForUser = false;
};

}  // namespace trelvik
