#pragma once

#include <vector>

#include "app/ui/conditions/BaseCondition.h"
#include "app/ui/conditions/ConditionPair.h"
#include "app/ui/conditions/ConditionSubscriptions.h"

namespace trelvik {

// The shared part of ConditionAND and ConditionOR: an ordered list of pairs
// whose conditions' changes it forwards as its own. Every Init holds each
// listed condition once (its Init, one forwarding handler); every Destroy
// lets go of the latest hold, so two users get two forwards per change and
// one user's Destroy leaves the other's in place. A Destroy with no Init
// outstanding does nothing.
class ConditionCombinator : public BaseCondition {
public:
    // ---- designer data
    std::vector<ConditionPair> _conditions;

    void Init() override;
    void Destroy() override;

protected:
    // The name its configuration errors carry.
    virtual const char* TypeName() const = 0;

private:
    std::vector<ConditionSubscriptions> _holds;
};

// Met when every pair matches, in list order, stopping at the first that
// does not; an empty list is met.
class ConditionAND : public ConditionCombinator {
public:
    bool IsMet() const override;

protected:
    const char* TypeName() const override { return "ConditionAND"; }
};

// Met when a pair matches, in list order, stopping at the first that does;
// an empty list is met.
class ConditionOR : public ConditionCombinator {
public:
    bool IsMet() const override;

protected:
    const char* TypeName() const override { return "ConditionOR"; }
};

}  // namespace trelvik
