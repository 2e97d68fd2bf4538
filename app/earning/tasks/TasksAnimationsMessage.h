#pragma once

#include <memory>
#include <vector>

#include "app/balance/IAnimationController.h"
#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class SummaryProgressAnimation;
class TaskViewProgressAnimation;

// The tasks feature's reward animation, an awaitable message the in-game
// message controller runs at the end of the start-up and after every data
// refresh. When the task group changed since the user last saw it, it plays
// the change back on the home or task screen: the task bars and the group's
// summary bar advance, each newly done task's coins fly from its card (or
// the sliding balance, a summary segment, the default source) one task at a
// time, then the group bonus from the summary bar, and the current group is
// stored as the new viewed copy.
//
// Its running mark holds back task processing, the task list refresh, the
// sliding balance's closing and the backend coins detector's own flights.
// The mark is cleared however a run ends (played out, killed, its object
// destroyed, failed): the click interceptor is switched off again and the
// increases held back meanwhile are handed back; once the run got past its
// wait for a valid screen, the viewed copy is stored too, which gives back
// what the tasks ledger still holds. Every wait is bounded.
class TasksAnimationsMessage : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr double maxScreenWaitTime = 60.0;
    static constexpr double maxTaskDrainWait = 30.0;
    static constexpr double kTaskRewardPause = 0.3;
    static constexpr double kSummarySearchTime = 2.0;
    // The data refresh before the rewards; each request of it times out sooner.
    static constexpr double kMaxBalanceUpdateWait = 30.0;
    // The sliding balance closing at the end of a run.
    static constexpr double kMaxBalanceCloseWait = 3.0;
    // The queue's coins landing before the bonus, and the bonus's own.
    static constexpr double kMaxLandingWait = 30.0;
    static constexpr float kBonusCountUpDuration = 0.5f;
    // How often one run looks again for tasks that became done while it flew.
    static constexpr int kMaxRewardPasses = 3;

    engine::Routine ShowMessage() override;

    // The home or task screen is active with no popup, forced feedback or
    // feedback screen over it.
    static bool IsValidScreenWithNoPopup();

    // The phases of a run.
    engine::Routine EnsureBalanceUpdated();
    engine::Routine ProcessTaskRewardsSequentially();
    engine::Routine PlayGroupBonus();

    static bool IsAnimationInProgress() { return _isAnimationInProgress; }
    // A run starts.
    static void BeginAnimation() { _isAnimationInProgress = true; }
    // The run's closing step, however it ended: the mark is cleared and the
    // increases held back meanwhile are processed.
    static void EndAnimation();

private:
    engine::Routine WaitForValidScreen(bool warnOnTimeout);
    engine::Routine RunProgressPhase(SummaryProgressAnimation* summary, TaskViewProgressAnimation* doneStep,
                                     TaskViewProgressAnimation* openStep);
    // Until the queue is quiet (neither busy nor animating) or `seconds` pass;
    // false on the time-out.
    engine::Routine WaitForQueue(double seconds, bool* drained);
    engine::Routine CloseSlidingBalance();

    // The reward queue holds its owners by address: the ones a run makes
    // live on until a later run finds the queue quiet.
    static IAnimationController* Retain(std::unique_ptr<IAnimationController> controller);
    static void ReleaseRetainedWhenQueueQuiet();

    static inline bool _isAnimationInProgress = false;
    static inline std::vector<std::unique_ptr<IAnimationController>> _retained;
};

}  // namespace trelvik
