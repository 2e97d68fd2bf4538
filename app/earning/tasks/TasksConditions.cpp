/*
 * Both conditions work out their answer from the live TasksSystem each time they are asked. They
 * store only scoped subscriptions, whose events raise a change so that the answer is read again.
 */
#include "app/earning/tasks/TasksConditions.h"

#include "app/earning/TasksSystem.h"

namespace trelvik {

bool Condition_TasksEnabled::IsMet() const {
    auto* tasks = TasksSystem::Instance();
    return tasks && tasks->IsEnabled();
}

void Condition_TasksEnabled::SubscribeSources() {
    if (auto* tasks = TasksSystem::Instance())
        _dataChanged = tasks->OnDataChanged.SubscribeScoped([this] { RaiseChanged(); });
}

void Condition_TasksEnabled::UnsubscribeSources() { _dataChanged.Reset(); }

bool Condition_TasksRedDotEnabled::IsMet() const {
    auto* tasks = TasksSystem::Instance();
    // A group with 0 tasks shows no dot even when it was not displayed; with 3 tasks the dot stays
    // until the group counts as displayed.
    return tasks && tasks->IsEnabled() && tasks->TotalCount() > 0 && !tasks->IsGroupDisplayed();
}

void Condition_TasksRedDotEnabled::SubscribeSources() {
    if (auto* tasks = TasksSystem::Instance()) {
        _dataChanged = tasks->OnDataChanged.SubscribeScoped([this] { RaiseChanged(); });
        _displayedChanged = tasks->OnDisplayedGroupChanged.SubscribeScoped([this] { RaiseChanged(); });
    }
}

void Condition_TasksRedDotEnabled::UnsubscribeSources() {
    _dataChanged.Reset();
    _displayedChanged.Reset();
}

}  // namespace trelvik
