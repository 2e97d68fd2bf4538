/*
 * Draws the group's progress from TasksSystem and offers itself there as an animation handler. The
 * subscription and the registration last from Awake to OnDestroy, so data changes reach the view
 * while it is disabled too. UpdateView draws the resting state, while RunProgressAnimation and
 * FillSegment move the bar during a reward run. The view counts as activated only while its object
 * is active in the hierarchy and its screen is active.
 */
#include "app/earning/tasks/TasksProgressSummaryView.h"

#include <algorithm>

#include "app/balance/CoinSource.h"
#include "app/balance/UI_Balance.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TaskTexts.h"
#include "app/ui/widgets/ISegmentedProgressBar.h"

namespace trelvik {

void TasksProgressSummaryView::Awake() {
    ComplexComponent::Awake();
    if (auto* tasks = TasksSystem::Instance()) {
        _dataChanged = tasks->OnDataChanged.SubscribeScoped([this] { UpdateView(); });
        tasks->AddAnimationHandler(this);
    }
}

void TasksProgressSummaryView::OnDestroy() {
    _dataChanged.Reset();
    // The system was handed this object's address in Awake, so it is withdrawn before the object
    // goes away.
    if (auto* tasks = TasksSystem::Instance()) tasks->RemoveAnimationHandler(this);
    ComplexComponent::OnDestroy();
}

void TasksProgressSummaryView::OnEnable() {
    UIBehaviourComponent::OnEnable();
    _activeInHierarchy = true;
    UpdateIsActive();
}

void TasksProgressSummaryView::OnDisable() {
    _activeInHierarchy = false;
    UpdateIsActive();
    UIBehaviourComponent::OnDisable();
}

void TasksProgressSummaryView::Activate() {
    UIBehaviourComponent::Activate();
    UpdateView();
    _activeScreen = true;
    // Read from the object itself, so the flag is right whichever of Activate and OnEnable comes
    // first.
    _activeInHierarchy = Object().ActiveInHierarchy();
    UpdateIsActive();
}

void TasksProgressSummaryView::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _activeScreen = false;
    UpdateIsActive();
}

void TasksProgressSummaryView::UpdateView() {
    auto* tasks = TasksSystem::Instance();
    if (!tasks) return;
    const bool redDot = tasks->TotalCount() > 0 && CanShowRedDot && !tasks->IsGroupDisplayed();
    if (auto* dot = _redDot.Get()) dot->SetActive(redDot);
    if (auto* timer = _timer.Get()) timer->SetActive(!redDot);
    // The dot and timer above follow the data at once, but the bar of the same group waits, since
    // a redraw could disturb a running fill. A different group gets past this check and is drawn
    // even while an animation is pending.
    if (_taskGroupId == tasks->CurrentTaskGroup() && tasks->IsAnyAnimationPending()) return;
    _taskGroupId = tasks->CurrentTaskGroup();
    if (auto* info = _taskProgressSummaryInfo.Get()) info->Setup(tasks->UnlockedCount());
    if (_progressBar) _progressBar->SetProgress(tasks->PrevCompleteCount(), tasks->UnlockedCount());
    if (tasks->PreviouslyAllCompleted())
        AllCompleteState.Raise();
    else
        InProgressState.Raise();
}

engine::Routine TasksProgressSummaryView::RunProgressAnimation() {
    co_await engine::WaitSeconds(kProgressDelay);
    auto* tasks = TasksSystem::Instance();
    if (!tasks || !_progressBar) co_return;
    const int from = tasks->PrevCompleteCount();
    // Fills at most one segment per call: with 2 counted before and 4 done it runs from 2 to 3,
    // and with 4 and 4 it stays at 4. The count is not moved on here; SummaryProgressAnimation
    // does that after this routine ends.
    co_await _progressBar->AnimateFill(from, std::min(from + 1, tasks->DoneCount()));
}

void TasksProgressSummaryView::FillSegment(int index) {
    if (_progressBar) _progressBar->FillSegment(index);
}

engine::Vector3 TasksProgressSummaryView::GetSegmentSourcePosition(int index) {
    if (!_progressBar) return GetSourcePosition();
    const engine::Vector2 at = _progressBar->GetSegmentPosition(index);
    // A point closer than 0.00001 to the origin is taken as no position, as the limit applies to
    // the squared length: (0.000001, 0) gives 1e-12 and falls back, while (3, 4) gives 25 and is
    // used.
    if (at.x * at.x + at.y * at.y < 1e-10f) return GetSourcePosition();
    return {at.x, at.y, 0};
}

engine::Vector3 TasksProgressSummaryView::GetSourcePosition() {
    // Its own point whenever it is set, on screen or not.
    if (engine::Node* source = _coinAnimationSourcePosition.Get()) return RectTransformExtensions::WorldPosition(*source);
    return CoinSource::OwnOrActiveCounter(nullptr);
}

}  // namespace trelvik
