#pragma once

#include <algorithm>
#include <vector>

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

// Every pair matches, asked in order up to the first that does not; true for
// an empty list.
inline bool AllPairsMatch(const std::vector<ConditionPair>& pairs) {
    return std::all_of(pairs.begin(), pairs.end(), [](const ConditionPair& p) { return p.Matches(); });
}

// A pair matches, asked in order up to the first that does; false for an
// empty list.
inline bool AnyPairMatches(const std::vector<ConditionPair>& pairs) {
    return std::any_of(pairs.begin(), pairs.end(), [](const ConditionPair& p) { return p.Matches(); });
}

// The first of the pairs (any record with Condition and ExpectedResult) whose
// condition is there, active, and gives its expected answer; null for none.
template <typename Pair>
const Pair* FirstActiveMatch(const std::vector<Pair>& pairs) {
    for (const auto& pair : pairs)
        if (pair.Condition && pair.Condition->IsActive() && pair.Condition->IsMet() == pair.ExpectedResult)
            return &pair;
    return nullptr;
}

}  // namespace trelvik
