#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/conditions/BaseCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

// Shows its object by a condition: without one it is shown; while the
// condition is not active in this build it takes the default; otherwise it
// is shown while the condition gives the expected answer.
class UI_ActiveForPlatform : public ComplexComponent {
public:
    // ---- designer data
    BaseCondition* _activeCondition = nullptr;
    bool _expectedResult = true;
    bool _defaultActive = true;

    void Evaluate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _onChanged;
    bool _holdsCondition = false;
};

}  // namespace trelvik
