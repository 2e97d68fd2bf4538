/*
 * Answers each question from the live task system, the segment's fill and its sibling index,
 * keeping no state of its own.
 */
#include "app/earning/tasks/MinimizedTaskViewCoinCollectionRequestor.h"

#include "app/earning/TasksSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/widgets/UI_FilledSegment.h"

namespace trelvik {

bool MinimizedTaskViewCoinCollectionRequestor::IsCoinAnimationDirty() const {
    auto* tasks = TasksSystem::Instance();
    auto* segment = _uiFilledSegment.Get();
    // With a previous complete count of 3, segments from index 2 on qualify.
    return tasks && segment && Object().SiblingIndex() >= tasks->PrevCompleteCount() - 1 && segment->IsFilled &&
           !tasks->GetUnanimatedData().empty();
}

void MinimizedTaskViewCoinCollectionRequestor::OnCompleteCallback() {
    if (auto* tasks = TasksSystem::Instance()) tasks->MarkDataAsAnimated(&_randomTaskData);
}

UIStateBase* MinimizedTaskViewCoinCollectionRequestor::GetStateNeeded() const {
    auto* ui = TR_UISystem::Instance();
    return ui ? ui->HomeState() : nullptr;
}

int MinimizedTaskViewCoinCollectionRequestor::SortPriority() const {
    auto* tasks = TasksSystem::Instance();
    // Falls by one per sibling: with 5 unlocked tasks, index 0 gives 25 and index 4 gives 21.
    return (tasks ? tasks->UnlockedCount() : 0) - Object().SiblingIndex() + 20;
}

}  // namespace trelvik
