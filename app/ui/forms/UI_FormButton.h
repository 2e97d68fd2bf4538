#pragma once

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/forms/UI_FormController.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// The submit button of a form: interactable, in its normal colour, exactly
// while every visible field has a value; a tap validates the whole form and
// submits only when it passed.
class UI_FormButton : public ButtonElement, public IUIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<UI_FormController> _formController;
    engine::Ref<engine::Image> _buttonImage;
    engine::Color _normalColor{0.2f, 0.55f, 0.95f, 1};
    engine::Color _disabledColor{0.3f, 0.32f, 0.4f, 1};

    UIBehaviour* GetUIBehaviour() const override { return _uiBehaviour.Get(); }
    void SetUIBehaviour(UIBehaviour* behaviour) override;
    void Activate() override;
    void Deactivate() override;

protected:
    void OnDestroy() override;
    void OnButtonClick() override;
    // What the form does once its fields passed validation.
    virtual void OnSubmit() = 0;
    // Each time the button finds every visible field filled.
    virtual void OnAllFieldsFilled() {}

private:
    void Refresh();

    engine::Ref<UIBehaviour> _uiBehaviour;
    engine::ScopedSubscription _onChanged;
};

}  // namespace trelvik
