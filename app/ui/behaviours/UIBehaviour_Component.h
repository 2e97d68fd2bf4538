#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// The component base of the maker's UI package, used by the embedded games:
// it follows its behaviour as every view does and reports it through
// Activated and Deactivated.
class UIBehaviour_Component : public ComplexComponent, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _behaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() final { Activated(); }
    void Deactivate() final { Deactivated(); }

    bool IsActive() const { return _activated; }

protected:
    virtual void Activated() { _activated = true; }
    virtual void Deactivated() { _activated = false; }

private:
    bool _activated = false;
    engine::Ref<UIBehaviour> _behaviour;
};

}  // namespace trelvik
