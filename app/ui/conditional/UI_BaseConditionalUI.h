#pragma once

#include <algorithm>
#include <vector>

#include "app/ui/conditions/ConditionPair.h"
#include "app/ui/conditions/ConditionSubscriptions.h"
#include "app/ui/elements/ComponentGetter.h"
#include "app/ui/elements/ComponentGetterOfObject.h"

namespace trelvik {

// A component that makes its object follow a list of condition pairs. When
// the object is created it holds each pair's condition (Init, and UpdateView
// on its OnChanged) and applies its effect once; when destroyed it lets go of
// them. The subscriptions live on the shared conditions, so they reach the
// component while its object is hidden too. The conditions' IsActive is not
// looked at; a pair without a condition is logged and never matches.
template <typename T>
class UI_BaseConditionalUI : public ComponentGetter<T> {
public:
    // ---- designer data
    std::vector<ConditionPair> _conditions;

    // Every pair matches (an empty list does).
    bool AllConditionsMet() const {
        return std::all_of(_conditions.begin(), _conditions.end(), [](const ConditionPair& p) { return p.Matches(); });
    }
    // At least one pair matches (an empty list does not).
    bool AnyConditionsMet() const {
        return std::any_of(_conditions.begin(), _conditions.end(), [](const ConditionPair& p) { return p.Matches(); });
    }

    // Applies the effect for the conditions as they stand.
    virtual void UpdateView() = 0;

protected:
    void Awake() override {
        ComponentGetter<T>::Awake();
        _subscriptions.Subscribe(_conditions, [this] { UpdateView(); }, "ConditionPair", this->Object().Name());
        UpdateView();
    }
    void OnDestroy() override {
        ComponentGetter<T>::OnDestroy();
        _subscriptions.Unsubscribe();
    }

private:
    ConditionSubscriptions _subscriptions;
};

}  // namespace trelvik
