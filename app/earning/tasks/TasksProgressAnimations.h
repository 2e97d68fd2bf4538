#pragma once

#include "engine/routines/Routine.h"

namespace trelvik {

class TaskView;

// One step of the group's summary bar: one more segment filled, up to the
// done tasks. Without a summary view on screen the step still counts, so a
// run of steps always ends.
class SummaryProgressAnimation {
public:
    bool CanRun() const;
    engine::Routine Run();
};

// One step of a task card's bar: the first card on screen whose task moved
// on further than its bar shows, and whose target is met (or not) as asked.
class TaskViewProgressAnimation {
public:
    static constexpr double kMaxScreenWait = 60.0;

    explicit TaskViewProgressAnimation(bool expectedTargetResult) : _expectedTargetResult(expectedTargetResult) {}

    bool ShowCondition(TaskView& view) const;
    bool CanRun() const;
    // Waits for the task screen while some card can still step; ends at
    // once when none can.
    engine::Routine Run();

private:
    TaskView* FindView() const;
    engine::Routine WaitForTaskScreen() const;

    bool _expectedTargetResult = false;
};

}  // namespace trelvik
