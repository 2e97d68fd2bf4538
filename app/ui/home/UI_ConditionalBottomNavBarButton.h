#pragma once

#include <vector>

#include "app/ui/conditional/UIButton_ConditionalAction.h"
#include "app/ui/conditions/ConditionSubscriptions.h"
#include "app/ui/home/UI_BottomNavBarButton.h"

namespace trelvik {

// A navigation button whose screen is chosen by conditions: the state of the
// first pair whose condition is active and gives its expected answer, else
// the default state (the pairs' action type is not consulted). It holds its
// conditions from its first frame until it is destroyed; a change of them
// only re-chooses the state, and the look follows at the next state change
// or activation.
class UI_ConditionalBottomNavBarButton : public UI_BottomNavBarButton {
public:
    // ---- designer data
    UIStateBase* _defaultState = nullptr;
    std::vector<ConditionUIStatePair> _conditionUIStatePairs;

    UIStateBase* ActiveState() const override { return _chosenState; }

    void Activate() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateActiveState();

    UIStateBase* _chosenState = nullptr;
    ConditionSubscriptions _subscriptions;
};

}  // namespace trelvik
