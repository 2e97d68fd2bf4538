#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace trelvik {

// Marks an on-screen button as the one the back key presses while its
// screen is open. It subscribes to BackButtonSystem when its screen opens and
// leaves when it closes. The back key presses it only when a tap at its
// centre would: active, enabled and interactable, and not covered by another
// element (canvas units are screen pixels, so no camera converts the point).
class BackButtonObject : public UIBehaviourComponent {
public:
    void Activate() override;
    void Deactivate() override;

    // The button on this object or its children, found on first use.
    engine::Button* ButtonComponent();
    virtual bool CanBePressed();
    // Whether the back action may fire; derived buttons add conditions.
    virtual bool ConditionSatisfied() { return IsActive(); }
    // Fires the button's click as a tap would (its sound and action run).
    void Press();

protected:
    void OnDestroy() override;

private:
    bool IsClickReachable();

    engine::Ref<engine::Button> _button;
};

}  // namespace trelvik
