/*
 * Slides the active balance view in or out when the task screen has something to show. ShowMessage
 * first waits for a sliding view to become the active counter, then starts one slide and waits for
 * its end. Conditions are tested again after each wait, because screens, tasks and views can
 * change between frames.
 */
#include "app/earning/tasks/TaskBalanceMessageController.h"

#include "app/balance/UI_Balance.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/SlidingBalanceView.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

namespace {

bool AnyTaskWaiting() {
    auto* tasks = TasksSystem::Instance();
    return tasks && !tasks->GetUnanimatedData().empty();
}

}  // namespace

SlidingBalanceView* TaskBalanceMessageController::ActiveSlidingView() {
    // Null both when no counter is active and when the active one is of another type.
    return dynamic_cast<SlidingBalanceView*>(UI_Balance::Active);
}

bool TaskBalanceMessageController::IsTaskScreenActive() {
    auto* ui = TR_UISystem::Instance();
    auto* tasks = TasksSystem::Instance();
    // The state must be set, so an unset one cannot match an absent active state.
    return ui && tasks && tasks->State && ui->ActiveState() == tasks->State;
}

bool TaskBalanceMessageController::ShouldShowMessage() {
    if (AnyTaskWaiting()) return true;
    auto* view = ActiveSlidingView();
    return view && view->IsOpen();
}

engine::Routine TaskBalanceMessageController::ShowMessage() {
    if (!ShouldShowMessage()) co_return;
    // The view appears with its screen; off the task screen there is nothing to do.
    double waited = 0;
    while (ShouldShowMessage() && !ActiveSlidingView()) {
        if (!IsTaskScreenActive() || waited >= kMaxWaitSeconds) co_return;
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
    if (!ShouldShowMessage()) co_return;
    auto* view = ActiveSlidingView();
    if (!view || (!view->IsOpen() && !AnyTaskWaiting())) co_return;
    auto live = engine::RefTo(view);

    // The message is there for a return to the task screen only.
    if (!IsTaskScreenActive() || !live) co_return;
    // A toggle: a closed view slides in, an open one slides out.
    live->RunAnimation(!live->IsOpen());
    waited = 0;
    // The reference is tested each frame, as the view may be destroyed during its slide.
    while (live && live->IsSliding() && waited < kMaxWaitSeconds) {
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
}

}  // namespace trelvik
