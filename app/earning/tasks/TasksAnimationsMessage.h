#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The tasks feature's reward animation, an awaitable message the in-game
// message controller runs at the end of the start-up and after every data
// refresh. When the task group changed since the user last saw it, it flies
// the coins of each newly done task and then the group bonus through the
// reward queue (as `Task` rewards, from the queue's default source), each
// time until the queue has drained and the coins have landed, and stores the
// current group as the new viewed copy.
//
// Its running mark holds back the backend coins detector's own flights while
// it runs; however a run ends (played out, stopped from outside, failed), the
// viewed copy is stored, which gives back what the tasks ledger still holds,
// and the increases held back meanwhile are handed back.
class TasksAnimationsMessage : public ComplexComponent, public IAwaitableMessage {
public:
    // How often one run looks again for tasks that became done while it flew.
    static constexpr int kMaxRewardPasses = 3;
    // Seconds a run waits for the coins it handed to the queue to land.
    static constexpr double kMaxLandingWait = 30.0;

    engine::Routine ShowMessage() override;

    static bool IsAnimationInProgress() { return _isAnimationInProgress; }
    // A run starts.
    static void BeginAnimation() { _isAnimationInProgress = true; }
    // The run's closing step, however it ended: the mark is cleared and the
    // increases held back meanwhile are processed.
    static void EndAnimation();

private:
    // Hands every task waiting for its reward to the queue, each with the
    // coins its reservation held; false when none was waiting.
    static bool RequestTaskRewards();
    // Hands the reserved group bonus to the queue; false when none was held.
    static bool RequestGroupBonus();
    // Until the queue has drained and its coins have landed (bounded).
    engine::Routine WaitForCoinsToLand();

    static inline bool _isAnimationInProgress = false;
};

}  // namespace trelvik
