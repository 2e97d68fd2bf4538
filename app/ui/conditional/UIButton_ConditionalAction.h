#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/conditions/BaseCondition.h"
#include "app/ui/conditions/ConditionSubscriptions.h"
#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

class UIStateBase;

enum class ButtonActionType { UIState = 0, CustomAction = 1 };

// What a conditional button does while its condition gives the expected
// answer: open a state, or run designer-wired actions (designer data).
struct ConditionUIStatePair {
    BaseCondition* Condition = nullptr;
    bool ExpectedResult = true;
    ButtonActionType ActionType = ButtonActionType::UIState;
    UIStateBase* UIState = nullptr;
    std::vector<std::function<void()>> OnClick;
};

// A button whose tap opens a state or runs actions chosen by conditions: the
// first pair whose condition is active and gives its expected answer, else
// the default state. It holds its conditions from its first frame (Start)
// until it is destroyed, and re-chooses on each of their changes. A pair
// without a condition is logged and never chosen.
class UIButton_ConditionalAction : public ButtonElement {
public:
    // ---- designer data
    UIStateBase* _defaultState = nullptr;
    std::vector<ConditionUIStatePair> _conditionUIStatePairs;
    // Opens the state as back navigation.
    bool _onBack = false;

    std::string GetButtonSoundId() const override { return "tab_switch_sound"; }

    // What a tap would use now: a state to open, else actions to run, else nothing.
    UIStateBase* ActiveState() const { return _activeState; }
    const std::vector<std::function<void()>>* ActiveEvent() const { return _activeEvent; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnButtonClick() override;

private:
    void UpdateTarget();

    UIStateBase* _activeState = nullptr;
    const std::vector<std::function<void()>>* _activeEvent = nullptr;
    ConditionSubscriptions _subscriptions;
};

}  // namespace trelvik
