#include "app/ui/conditions/ConditionCombinators.h"

#include <algorithm>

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
    return std::all_of(_conditions.begin(), _conditions.end(), [](const ConditionPair& p) { return p.Matches(); });
}

bool ConditionOR::IsMet() const {
    if (_conditions.empty()) return true;
    return std::any_of(_conditions.begin(), _conditions.end(), [](const ConditionPair& p) { return p.Matches(); });
}

}  // namespace trelvik
