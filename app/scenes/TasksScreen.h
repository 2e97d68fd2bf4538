#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the task screen: the group's summary bar and reward,
// the list of open and locked tasks with the task card, the sliding balance
// and a close button; the tasks system with its screen; and the button on
// the home screen's navigation bar that opens the screen, shown while tasks
// are on, with its red dot while the group is new.
struct TasksScreen {
    static void AddSystem(engine::World& world, AppUIStates& states);
    static engine::Node* Build(engine::World& world, AppUIStates& states);
    // "TasksButton" on the home screen's navigation bar, left of the home button.
    static engine::Node* AddHomeButton(engine::Node& homeContent, AppUIStates& states);
};

}  // namespace trelvik
