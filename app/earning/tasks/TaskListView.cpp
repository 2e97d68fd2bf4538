/*
 * Keeps the task cards in step with the tasks that TasksSystem holds. A data change, or an opening
 * that finds no open-task views, goes through StartDelayedUpdate to one routine that waits out the
 * reward animation, then runs UpdateView and, if data changed, ReleaseTasksNotInGroup. A view in
 * the unlocked list belongs to the unlocked pool and one in the locked list to the locked pool,
 * and the code that moves or releases views keeps that pairing. Display reports go out only while
 * the list is open, once per task id until Deactivate clears the ids.
 */
#include "app/earning/tasks/TaskListView.h"

#include <algorithm>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

namespace {

bool Holds(const std::vector<TaskData>& tasks, const std::string& id) {
    return std::any_of(tasks.begin(), tasks.end(), [&](const TaskData& t) { return t.id == id; });
}

// Removes the view from the list as it hands it out, so after a pass over the group the list holds
// just the views whose task was not in it. Gives null when no view shows the id; views without
// data are passed over.
TaskView* TakeShowing(std::vector<TaskView*>& views, const std::string& id) {
    auto it = std::find_if(views.begin(), views.end(), [&](TaskView* v) { return v->Data() && v->Data()->id == id; });
    if (it == views.end()) return nullptr;
    TaskView* view = *it;
    views.erase(it);
    return view;
}

}  // namespace

void TaskListView::Awake() {
    ComplexComponent::Awake();
    if (auto* tasks = TasksSystem::Instance())
        _dataChanged = tasks->OnDataChanged.SubscribeScoped([this] { StartDelayedUpdate(true); });
    if (_taskTemplate) {
        _taskPool.SetTemplate(_taskTemplate).SetParent(_taskContainer.Get());
        _taskPool.SetAmount(kUnlockedPoolSize).SetResetElementsWhenInstantiated(true);
        _taskPool.Initialize();
        _lockedTaskPool.SetTemplate(_taskTemplate).SetParent(_lockedContainer.Get());
        _lockedTaskPool.SetAmount(kLockedPoolSize).SetResetElementsWhenInstantiated(true);
        _lockedTaskPool.Initialize();
    }
    const float width = engine::RectUtility::Size(Object()).x;
    if (_hasMaximumWidth && width > MAX_WIDTH) {
        // Half of the excess comes off each side, so the list keeps its centre: at a width of 1400
        // the cut is 100, the left offset grows by 100 and the right one shrinks by 100, which
        // leaves 1200.
        const float cut = (width - MAX_WIDTH) / 2;
        engine::Vector2 min = engine::RectUtility::OffsetMin(Object());
        engine::Vector2 max = engine::RectUtility::OffsetMax(Object());
        engine::RectUtility::SetOffsetMin(Object(), {min.x + cut, min.y});
        engine::RectUtility::SetOffsetMax(Object(), {max.x - cut, max.y});
    }
}

void TaskListView::OnDestroy() {
    // The handler captures this, so it is unsubscribed before the base class tears down.
    _dataChanged.Reset();
    ComplexComponent::OnDestroy();
}

void TaskListView::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* storage = StorageSystem::Instance()) storage->storedTasksInteractedLastSession.SetValue(true);
    // Views set up while the list was closed were not reported by UpdateView, so they are reported
    // on opening.
    for (TaskView* view : _taskViews) ReportDisplayed(*view);
    for (TaskView* view : _lockedTaskViews) ReportDisplayed(*view);
    // Looks at the open tasks alone: a list with nothing but locked views refreshes too. The
    // refresh then marks the group as displayed; with views at hand it is marked at once.
    if (_taskViews.empty())
        StartDelayedUpdate(false);
    else if (auto* tasks = TasksSystem::Instance())
        tasks->MarkGroupAsDisplayed();
}

void TaskListView::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _displayedTaskIds.clear();
}

void TaskListView::ReportDisplayed(TaskView& view) {
    // The insert fails for an id already reported since the last opening, which ends the call
    // before a second event is logged.
    if (!view.Data() || !_displayedTaskIds.insert(view.Data()->id).second) return;
    if (auto* tasks = TasksSystem::Instance()) tasks->LogDisplayEvent(&*view.Data());
}

void TaskListView::StartDelayedUpdate(bool dataChanged) {
    // One refresh waits at a time; a data change asked for by any call is kept.
    if (_delayedUpdate.IsValid() && GetWorld().Routines().IsRunning(_delayedUpdate)) {
        // The waiting routine was started with its own copy of the flag, so it is replaced by one
        // that carries the merged value. For example, an opening (false) that follows a waiting
        // data change (true) still ends in a release.
        _pendingDataChanged = _pendingDataChanged || dataChanged;
        StopRoutine(_delayedUpdate);
    } else {
        _pendingDataChanged = dataChanged;
    }
    _delayedUpdate = StartRoutine(DelayUpdateView(_pendingDataChanged));
}

engine::Routine TaskListView::DelayUpdateView(bool dataChanged) {
    while (TasksAnimationsMessage::IsAnimationInProgress()) co_await engine::NextFrame();
    // From here a new request starts with a fresh flag; this run goes on with its parameter.
    _pendingDataChanged = false;
    // Comes before the release, because it gives each view its current task and leaves the
    // leftovers in the lists for the release to sort out.
    UpdateView();
    if (dataChanged) ReleaseTasksNotInGroup();
}

std::string TaskListView::ImageUrlFor(const TaskData& task) {
    if (auto game = TaskView::FindGame(task.bundle_id)) return game->link_explore_more_image;
    UILogger::Log([&] { return "Game app not found for bundle_id: " + task.bundle_id; });
    return {};
}

void TaskListView::UpdateView() {
    auto* tasks = TasksSystem::Instance();
    auto* config = TR_RemoteConfigSystem::Instance();
    // Without the system or the game catalogue the views on screen stay as they are.
    if (!tasks || !config || !config->gaming_apps_data.value) return;
    std::vector<TaskView*> unlocked;
    std::vector<TaskView*> locked;
    for (const TaskData& task : tasks->Tasks()) {
        const bool isLocked = task.IsLocked();
        auto& samePool = isLocked ? _lockedTaskPool : _taskPool;
        // The locked container shows while it holds a view.
        if (auto* container = _lockedContainer.Get(); container && isLocked) container->SetActive(true);
        TaskView* view = TakeShowing(isLocked ? _lockedTaskViews : _taskViews, task.id);
        // A view of the other kind goes back to its own pool: pool, container and list agree.
        if (!view) {
            // A task that has just been unlocked is found here among the locked views. That view
            // is cleared and returned to the locked pool, and a view of the unlocked pool takes
            // its place.
            if (TaskView* other = TakeShowing(isLocked ? _taskViews : _lockedTaskViews, task.id)) {
                other->TearDown();
                (isLocked ? _taskPool : _lockedTaskPool).Release(other);
            }
            view = samePool.Get();
            // A pool that yields no view leaves this task out of the current refresh and lets the
            // others go on.
            if (!view) continue;
        }
        view->Setup(task, ImageUrlFor(task), task.position);
        (isLocked ? locked : unlocked).push_back(view);
        if (IsActive()) ReportDisplayed(*view);
    }
    // Views whose task left the group stay until a refresh after a data change.
    for (TaskView* view : _taskViews) unlocked.push_back(view);
    // Appended behind the group's own views, so no view taken from a pool drops out of the lists
    // that later release it.
    for (TaskView* view : _lockedTaskViews) locked.push_back(view);
    _taskViews = std::move(unlocked);
    _lockedTaskViews = std::move(locked);
    if (IsActive()) tasks->MarkGroupAsDisplayed();
}

void TaskListView::ReleaseTasksNotInGroup() {
    auto* tasks = TasksSystem::Instance();
    // Without the system this is empty, and then every view goes back to its pool.
    const std::vector<TaskData> current = tasks ? tasks->Tasks() : std::vector<TaskData>{};
    auto release = [&](std::vector<TaskView*>& views, ComponentPool<TaskView>& pool) {
        std::erase_if(views, [&](TaskView* view) {
            if (view->Data() && Holds(current, view->Data()->id)) return false;
            // Cleared before it is pooled: Setup compares the new id with the one the view still
            // holds and may stop early on a match, which a reused view must not do by accident.
            view->TearDown();
            pool.Release(view);
            return true;
        });
    };
    release(_taskViews, _taskPool);
    release(_lockedTaskViews, _lockedTaskPool);
    // UpdateView only switches this container on; here it is switched off once the last locked
    // view has gone.
    if (auto* container = _lockedContainer.Get()) container->SetActive(!_lockedTaskViews.empty());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Object());
}

}  // namespace trelvik
