/*
 * Runs the first-run tutorial as a start-up step: the Initialize routine opens the tutorial state
 * and then stays suspended until OnTutorialCompleted sets the finished flag, or until the screen
 * or the system is gone.
 */
#include "app/ui/TutorialSystem.h"

#include <functional>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

engine::Routine TutorialSystem::Initialize() {
    auto* storage = StorageSystem::Instance();
    if ((storage && storage->storedMainTutorialShown.Value()) || _tutorialFinished) co_return;
    auto* behaviour = UIBehaviour::Mapped(_tutorialState);
    if (!behaviour) {
        UILogger::Log([] { return std::string("TutorialSystem: no screen draws the tutorial state; it is not shown"); },
                      LogSeverity::Error);
        co_return;
    }
    StartTutorial();
    _waitingForUser = true;
    // Also over when the tutorial screen or this system goes away (a reload).
    auto self = engine::RefTo(this);
    std::function<bool()> over = [self, screen = engine::RefTo(behaviour)] {
        return !self || !screen || self->_tutorialFinished;
    };
    co_await engine::WaitUntil(std::move(over));
    // The wait may have ended because this system was destroyed, so the member is reached through
    // the reference and not through this.
    if (auto* live = self.Get()) live->_waitingForUser = false;
}

void TutorialSystem::StartTutorial() {
    if (_tutorialState) _tutorialState->Activate(false);
}

void TutorialSystem::OnTutorialCompleted() {
    _tutorialFinished = true;
    _canShowForceFeedbackAfterTutorial = true;
    // Cleared here as well, so IsWaitingForUser is false at once, before the waiting routine
    // resumes.
    _waitingForUser = false;
}

}  // namespace trelvik
