#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// The usual base of a screen's views: remembers its behaviour and whether it
// is active (between Activate and Deactivate). Derived views override
// Activate and Deactivate and call the base first.
class UIBehaviourComponent : public ComplexComponent, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() override { _isActive = true; }
    void Deactivate() override { _isActive = false; }

    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
    engine::Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace trelvik
