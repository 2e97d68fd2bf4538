#pragma once

#include "app/earning/MoneySafeSystem.h"
#include "app/ui/conditions/UserCountedCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

// A condition on the live money safe, re-asked on its OnDataChanged. It
// watches once however many users hold it, and follows the system across a
// reload of the scenes: when a new system is created it binds to that one and
// raises OnChanged. Met only while a system exists.
class MoneySafeCondition : public UserCountedCondition {
protected:
    void SubscribeSources() final;
    void UnsubscribeSources() final;
    // The events of the system besides OnDataChanged that change the answer.
    virtual void BindMore(MoneySafeSystem& /*system*/) {}

    engine::ScopedSubscription _more;

private:
    void Bind(MoneySafeSystem* system);

    engine::ScopedSubscription _onRegistered;
    engine::ScopedSubscription _onDataChanged;
};

// The safe is enabled: the last balance answer carried it.
class Condition_MoneySafeEnabled : public MoneySafeCondition {
public:
    bool IsMet() const override;
};

// The safe is enabled and in the designer-set state.
class Condition_MoneySafeState : public MoneySafeCondition {
public:
    explicit Condition_MoneySafeState(MoneySafeState state = MoneySafeState::Locked) : State(state) {}
    bool IsMet() const override;

    MoneySafeState State;
};

// Enough keys to open the safe, each side read as -1 without a record (so it
// is met when there is no safe).
class Condition_CanOpenSafe : public MoneySafeCondition {
public:
    bool IsMet() const override;
};

// A finished mission waits for its keys to be claimed.
class Condition_MoneySafePendingClaims : public MoneySafeCondition {
public:
    bool IsMet() const override;
};

// A new mission group has not been shown yet; also re-asked when the list
// marks a group as shown.
class Condition_MoneySafeRedDotEnabled : public MoneySafeCondition {
public:
    bool IsMet() const override;

protected:
    void BindMore(MoneySafeSystem& system) override;
};

}  // namespace trelvik
