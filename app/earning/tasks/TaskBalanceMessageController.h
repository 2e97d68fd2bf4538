#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class SlidingBalanceView;
class UIStateBase;

// On a return to the task screen, slides its balance view in when a task
// still waits for its coins, or out when it stayed open with nothing
// waiting. It stands after the tasks' reward animation in the message list
// and ends as soon as another screen than the task screen is open, so it
// never holds the messages behind it; each of its waits is bounded.
class TaskBalanceMessageController : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr double kMaxWaitSeconds = 10.0;

    // ---- designer data (kept with the scene; the behaviour does not use it)
    UIStateBase* _stateBase = nullptr;

    engine::Routine ShowMessage() override;
    // A task waits for its reward animation, or the active counter is an open sliding view.
    static bool ShouldShowMessage();

private:
    static SlidingBalanceView* ActiveSlidingView();
    static bool IsTaskScreenActive();
};

}  // namespace trelvik
