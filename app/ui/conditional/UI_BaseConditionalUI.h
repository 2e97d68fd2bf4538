#pragma once

#include <optional>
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
    bool AllConditionsMet() const { return AllPairsMatch(_conditions); }
    // At least one pair matches (an empty list does not).
    bool AnyConditionsMet() const { return AnyPairMatches(_conditions); }

    // Applies the effect for the conditions as they stand.
    virtual void UpdateView() = 0;

protected:
    // Which side of a two-sided effect applies now: true when all pairs
    // match and that side is enabled, false when not all match and that side
    // is enabled, none otherwise (the effect leaves its target).
    std::optional<bool> EnabledSide(bool isTrueEnabled, bool isFalseEnabled) const {
        bool met = AllConditionsMet();
        if (met ? isTrueEnabled : isFalseEnabled) return met;
        return std::nullopt;
    }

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
