#pragma once

#include "app/ui/conditions/BaseCondition.h"

namespace trelvik {

// A condition with the answer it is expected to give (designer data). The
// pair matches when the condition's IsMet equals ExpectedResult, so
// ExpectedResult false expresses a negation. A pair without a condition is a
// configuration error of its asset: it never matches.
struct ConditionPair {
    BaseCondition* Condition = nullptr;
    bool ExpectedResult = true;

    bool Matches() const { return Condition && Condition->IsMet() == ExpectedResult; }
};

}  // namespace trelvik
