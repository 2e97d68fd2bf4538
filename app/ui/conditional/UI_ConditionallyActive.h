#pragma once

#include "app/ui/conditional/UI_BaseConditionalUI.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

enum class ConditionCheckOption { AllConditionsMet = 0, AnyConditionsMet = 1 };

// Shows its object exactly while the pairs pass the check: all of them (an
// empty list shows it) or any of them (an empty list hides it).
class UI_ConditionallyActive : public UI_BaseConditionalUI<engine::SceneObject> {
public:
    // ---- designer data
    ConditionCheckOption _checkOption = ConditionCheckOption::AllConditionsMet;

    void UpdateView() override;
};

}  // namespace trelvik
