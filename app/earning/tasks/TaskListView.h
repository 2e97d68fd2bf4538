#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/core/utils/ComponentPool.h"
#include "app/earning/tasks/TaskView.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The task screen's list: one view per task of the current group, open ones
// under the task container and locked ones under their own, taken from two
// pools. A task is reported as displayed once per opening of the list, and
// opening it marks the group as seen (which clears the red dot). A refresh
// waits for the tasks' reward animation; views of tasks that left the group
// go back to their pool only on a refresh after a data change.
class TaskListView : public UIBehaviourComponent {
public:
    static constexpr float MAX_WIDTH = 1200.0f;
    static constexpr int kUnlockedPoolSize = 3;
    static constexpr int kLockedPoolSize = 2;

    // ---- designer data
    ComponentPool<TaskView>::Template _taskTemplate;
    engine::Ref<engine::Node> _taskContainer;
    engine::Ref<engine::Node> _lockedContainer;
    bool _hasMaximumWidth = true;

    void Activate() override;
    void Deactivate() override;
    // Waits for the reward animation, then shows the group; with `dataChanged`
    // views of tasks no longer in the group are released.
    engine::Routine DelayUpdateView(bool dataChanged);

    const std::vector<TaskView*>& TaskViews() const { return _taskViews; }
    const std::vector<TaskView*>& LockedTaskViews() const { return _lockedTaskViews; }
    // The picture of the task's game; empty (and logged) when the catalogue lacks it.
    static std::string ImageUrlFor(const TaskData& task);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateView();
    void ReleaseTasksNotInGroup();
    void StartDelayedUpdate(bool dataChanged);
    void ReportDisplayed(TaskView& view);

    ComponentPool<TaskView> _taskPool;
    ComponentPool<TaskView> _lockedTaskPool;
    std::vector<TaskView*> _taskViews;
    std::vector<TaskView*> _lockedTaskViews;
    std::set<std::string> _displayedTaskIds;
    engine::ScopedSubscription _dataChanged;
    engine::RoutineHandle _delayedUpdate;
    bool _pendingDataChanged = false;
};

}  // namespace trelvik
