/*
 * Keeps one ConditionSubscriptions per outstanding Init as a stack, which Destroy pops, while the
 * answers are computed from the pairs on each call.
 */
#include "app/ui/conditions/ConditionCombinators.h"

namespace trelvik {

void ConditionCombinator::Init() {
    ConditionSubscriptions hold;
    hold.Subscribe(_conditions, [this] { RaiseChanged(); }, "ConditionPair", TypeName());
    _holds.push_back(std::move(hold));
}

void ConditionCombinator::Destroy() {
    if (_holds.empty()) return;
    auto hold = std::move(_holds.back());
    _holds.pop_back();
    hold.Unsubscribe();
}

bool ConditionAND::IsMet() const {
    return AllPairsMatch(_conditions);
}

bool ConditionOR::IsMet() const {
    // AnyPairMatches is false for an empty list, so that case is granted separately.
    return _conditions.empty() || AnyPairMatches(_conditions);
}

}  // namespace trelvik
