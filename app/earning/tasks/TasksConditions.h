#pragma once

#include "app/ui/conditions/UserCountedCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

// The tasks feature is on (TasksSystem::IsEnabled); re-asked on every task
// data change.
class Condition_TasksEnabled : public UserCountedCondition {
public:
    bool IsMet() const override;

protected:
    void SubscribeSources() override;
    void UnsubscribeSources() override;

private:
    engine::ScopedSubscription _dataChanged;
};

// The tasks' red dot: the feature is on and its group has tasks the user has
// not yet seen. Re-asked on data changes and when the group is marked seen.
class Condition_TasksRedDotEnabled : public UserCountedCondition {
public:
    bool IsMet() const override;

protected:
    void SubscribeSources() override;
    void UnsubscribeSources() override;

private:
    engine::ScopedSubscription _dataChanged;
    engine::ScopedSubscription _displayedChanged;
};

}  // namespace trelvik
