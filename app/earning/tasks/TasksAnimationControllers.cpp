/*
 * Gives the reward queue a place for coins to leave from and a call for when it is done with them.
 * The summary view is held by reference, so these controllers can outlive it: once it is gone they
 * report themselves as not activated instead of touching it.
 */
#include "app/earning/tasks/TasksAnimationControllers.h"

#include "app/balance/CoinSource.h"
#include "app/earning/tasks/TasksProgressSummaryView.h"

namespace trelvik {

void TaskRewardAnimationController::OnAnimationComplete() {
    // The source hears of the end first. The callback runs even if the source has gone meanwhile,
    // so the task's bookkeeping does not depend on the card.
    if (auto* source = _source.Get()) source->OnAnimationComplete();
    if (_onComplete) _onComplete();
}

SegmentAnimationController::SegmentAnimationController(TasksProgressSummaryView* summaryView, int segmentIndex)
    : _summaryView(engine::RefTo(summaryView)), _segmentIndex(segmentIndex) {}

bool SegmentAnimationController::IsActivated() const {
    auto* view = _summaryView.Get();
    return view && view->IsActivated();
}

engine::Vector3 SegmentAnimationController::GetSourcePosition() {
    auto* view = _summaryView.Get();
    // A summary that is gone yields the zero vector.
    return view ? view->GetSegmentSourcePosition(_segmentIndex) : engine::Vector3{};
}

GoalRewardAnimationController::GoalRewardAnimationController(TasksProgressSummaryView* summaryView,
                                                             std::function<void()> onComplete)
    : _summaryView(engine::RefTo(summaryView)), _onComplete(std::move(onComplete)) {}

bool GoalRewardAnimationController::IsActivated() const {
    auto* view = _summaryView.Get();
    return view && view->IsActivated();
}

engine::Vector3 GoalRewardAnimationController::GetSourcePosition() {
    if (auto* view = _summaryView.Get(); view && view->IsActivated()) return view->GetSourcePosition();
    return CoinSource::OwnOrActiveCounter(nullptr);
}

}  // namespace trelvik
