#pragma once

#include "app/balance/IAnimationController.h"
#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

// Plays the coin-goal bonus once the goal has just been reached: waits until
// the screen is free (no task-reward animation, no coins flying, a goal bar
// switched on), brings the home screen up, lets the goal bar fill visually,
// has the bonus fly from the bar into the counter and resets the bar. As an
// awaitable message it only starts that routine and ends at once; as an
// animation source it is the goal bar on the home screen.
class GoalAnimationController : public ComplexComponent, public IAwaitableMessage, public IAnimationController {
public:
    // Every wait before the bonus is requested ends after this many seconds in all.
    static constexpr double GoalWaitLimit = 60.0;
    // The wait for the queue to play the bonus ends after this many seconds.
    static constexpr double DrainWaitLimit = 30.0;
    static constexpr const char* kGoalBonusMetadata = "goal_bonus";

    engine::Routine ShowMessage() override;

    bool IsActivated() const override { return IsGoalUIVisible(); }
    // The active goal bar's source when the bar is in the scene, else the
    // active counter's source rectangle, else the zero vector.
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}

    // A goal bar is switched on, shown in the scene with its goal element
    // visible, and the home screen is the active state.
    static bool IsGoalUIVisible();

    // The goal routine is still running.
    bool IsProcessing() const;

private:
    engine::Routine ProcessGoalReward();

    engine::RoutineHandle _processing;
};

}  // namespace trelvik
