#pragma once

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/elements/TextElement.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// A text element that is a view of its screen: it fills its text each time
// the screen opens (UpdateView, which derived views implement).
class TextElementBehaviour : public TextElement, public IUIBehaviourComponent {
public:
    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() override;
    void Deactivate() override;
    virtual void UpdateView() {}

    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
    engine::Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace trelvik
