#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/ui/conditions/BaseCondition.h"
#include "engine/events/Event.h"

namespace trelvik::testing {

// A condition whose answer the test sets; it counts how often it was asked,
// initialised and destroyed, and can write each question into a journal.
class FakeCondition : public BaseCondition {
public:
    explicit FakeCondition(bool met = false, std::string name = {}, std::vector<std::string>* journal = nullptr)
        : met(met), name(std::move(name)), journal(journal) {}

    void Init() override { ++inits; }
    void Destroy() override { ++destroys; }
    bool IsMet() const override {
        ++asked;
        if (journal) journal->push_back(name);
        return met;
    }
    bool IsActive() const override { return active; }

    // Sets the answer and announces the change.
    void Set(bool value) {
        met = value;
        RaiseChanged();
    }
    void Announce() { RaiseChanged(); }

    bool met;
    bool active = true;
    std::string name;
    std::vector<std::string>* journal;
    int inits = 0;
    int destroys = 0;
    mutable int asked = 0;
};

// Counts the condition's changes for as long as the result lives.
inline engine::ScopedSubscription CountChanges(BaseCondition& condition, int& raised) {
    return condition.OnChanged.SubscribeScoped([&raised] { ++raised; });
}

// Fake conditions for a fixture whose objects hold them: declared before the
// world, they outlive every component that lets go of them on destruction,
// as the app's shared conditions do.
class FakeConditions {
public:
    FakeCondition& Fake(bool met) { return _made.emplace_back(met); }

private:
    std::deque<FakeCondition> _made;
};

}  // namespace trelvik::testing
