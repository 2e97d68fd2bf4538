/*
 * Plays the progress bars of the tasks one step per Run, with CanRun telling the caller whether a
 * step is left. Neither class stores progress: it is read from TasksSystem and the views each
 * time, so the answer can change between two steps.
 */
#include "app/earning/tasks/TasksProgressAnimations.h"

#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TaskView.h"
#include "app/earning/tasks/TasksProgressSummaryView.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/widgets/UI_NumberProgress.h"

namespace trelvik {

bool SummaryProgressAnimation::CanRun() const {
    auto* tasks = TasksSystem::Instance();
    return tasks && tasks->IsFullProgressAnimationPending();
}

engine::Routine SummaryProgressAnimation::Run() {
    auto* tasks = TasksSystem::Instance();
    if (!tasks || !tasks->IsFullProgressAnimationPending()) co_return;
    if (auto* summary = tasks->GetAnimationHandler<TasksProgressSummaryView>()) {
        auto live = engine::RefTo(summary);
        co_await summary->RunProgressAnimation();
    }
    tasks = TasksSystem::Instance();
    // The step is counted only after the bar has played, because the view reads the previous count
    // as the start of its fill. Both the system and the pending state are asked again, as either
    // can change during the animation.
    if (tasks && tasks->IsFullProgressAnimationPending()) tasks->FinishSingleProgressAnim();
}

bool TaskViewProgressAnimation::ShowCondition(TaskView& view) const {
    const auto& task = view.Data();
    if (!task || !view.NeedsProgressUpdate()) return false;
    // With true expected, a card whose bar lags but whose target is unmet is passed over; a second
    // object made with false picks up those cards.
    return view.IsTargetMet() == _expectedTargetResult;
}

TaskView* TaskViewProgressAnimation::FindView() const {
    auto* tasks = TasksSystem::Instance();
    if (!tasks) return nullptr;
    const std::function<bool(TaskView&)> condition = [this](TaskView& view) { return ShowCondition(view); };
    return tasks->GetAnimationHandler<TaskView>(condition);
}

bool TaskViewProgressAnimation::CanRun() const { return FindView() != nullptr; }

namespace {

bool OnTaskScreen() {
    auto* ui = TR_UISystem::Instance();
    auto* tasks = TasksSystem::Instance();
    return ui && tasks && tasks->State && ui->ActiveState() == tasks->State;
}

}  // namespace

engine::Routine TaskViewProgressAnimation::WaitForTaskScreen() const {
    // A card is on screen with its screen, so the wait ends once no card can step.
    while (!OnTaskScreen() && CanRun()) co_await engine::NextFrame();
}

engine::Routine TaskViewProgressAnimation::Run() {
    if (!CanRun()) co_return;
    // A popup over the task screen holds the step, for a bounded time.
    co_await engine::Timeout(WaitForTaskScreen(), kMaxScreenWait);
    // Searched again because another card may be the first match after the wait. When the wait
    // timed out and a card still matches, the step plays even though the task screen is not
    // active.
    TaskView* view = FindView();
    if (!view) co_return;
    auto live = engine::RefTo(view);
    co_await view->RunProgressAnimation();
}

}  // namespace trelvik
